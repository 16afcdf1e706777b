// Reads the plot file line by line through a block buffer over a ByteReader:
// a line is the bytes up to a CR, an LF right after that CR goes with it,
// NUL bytes are dropped, and a 0x1A byte (or the end of the data) ends the
// file. A line is kept up to its 2001st space, where the split stops on
// error 9, and the rest of it is read and dropped; of a token longer than
// the bytes held (kHeldTokenBytes) only those are kept, and where it lies
// in the file is noted (LongTokens): memory stays flat whatever the line
// and token lengths. The caller's line string is reused.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "state/program_state.h"

namespace morva {

// The bytes of a token that the reader holds: past them, every number the
// text-to-number rule reads (it looks at 255 characters) and every text a
// token is compared with are decided.
constexpr size_t kHeldTokenBytes = 1024;

// A token of the line just read that is held by its first bytes only.
struct LongToken {
  int index = 0;
  LongTokenPlace place;
};

class PlotLineReader {
 public:
  // `offset`: the file offset of the first byte `file` hands over.
  explicit PlotLineReader(std::unique_ptr<ByteReader> file, uint64_t offset = 0,
                          size_t held_token_bytes = kHeldTokenBytes);
  // Reads the bytes of `data`, which stay put while the reader is used,
  // where they stand: nearly every line is handed out without a copy.
  PlotLineReader(std::string_view data, uint64_t offset, size_t held_token_bytes);

  // True when no byte is left or the next byte is 0x1A.
  bool AtEnd();
  // The next line into `line` (its old contents replaced).
  void ReadLine(std::string& line);
  // The next line, valid until the reader is used again; most lines are
  // not copied.
  std::string_view ReadLine();
  // Whether the reader reads bytes handed in, in place.
  bool ReadsInPlace() const { return in_place_; }
  // Whether the line just read stays where it is, unchanged, as long as
  // the reader (a line of the bytes read in place, handed out uncopied).
  bool LineStaysPut() const { return line_stays_put_; }
  // The tokens of the line just read that are held by their first bytes,
  // in the order of their index.
  const std::vector<LongToken>& LongTokens() const { return long_tokens_; }
  // Closes the file; the reader is at its end afterwards.
  void Close();
  // The bytes read from the file but not yet handed out as lines.
  std::string_view Unread() const { return {data_ + position_, filled_ - position_}; }
  // The file offset of the first of them.
  uint64_t Offset() const { return block_offset_ + position_; }

 private:
  // The next byte without taking it, or -1 at the end of the data.
  int Peek();
  bool Refill();

  std::unique_ptr<ByteReader> file_;
  std::vector<char> block_;
  const char* data_ = nullptr;  // block_, or the bytes read in place
  uint64_t block_offset_ = 0;   // the file offset of data_[0]
  size_t position_ = 0;
  size_t filled_ = 0;
  size_t held_token_bytes_;
  std::vector<LongToken> long_tokens_;
  bool data_ended_ = false;
  bool end_mark_seen_ = false;
  bool in_place_ = false;  // data_ is the bytes handed in, not block_
  bool line_stays_put_ = false;
  std::string line_;  // a line that is not handed out in place
};

// The threaded conversion's cut: plot-file bytes, as they are read, cut
// into pieces that a PlotLineReader reads alone as the same lines it reads
// from the whole file. A piece ends after a line end that can be told from
// the bytes alone: a CR that does not follow an LF (an LF before it could
// be a kept one, which would keep the CR too), with its LF, so only once
// the byte after the CR has come. The end-of-file byte ends the bytes.
class PlotLineCutter {
 public:
  // Adds bytes read from the file after those added before. True when the
  // end-of-file byte is among them: it and every byte after it are dropped.
  bool Add(std::string_view bytes);
  // Adds up to `most` bytes read from `file` straight into the bytes held
  // and returns how many came (0 at the file's end); `ended` as Add
  // returns it. A failed read adds nothing.
  size_t ReadFrom(ByteReader& file, size_t most, bool& ended);
  // The bytes held up to their last line end that can be told, taken out;
  // empty when there is none.
  std::string TakeWholeLines();
  // The same into the first bytes of `piece`, whose storage then holds the
  // bytes left, and returns how many there are (0 when none; `piece` is then
  // as it was). The buffers go round between the cutter and the pieces, so
  // only the bytes after the cut are copied and no buffer is cleared again.
  size_t TakeWholeLines(std::string& piece);
  // Every byte held, taken out.
  std::string TakeAll();
  size_t size() const { return used_; }
  // The file offset of the first byte held (or of the next one added), and
  // where bytes added from now on start, once it holds none.
  uint64_t Offset() const { return offset_; }
  void SetOffset(uint64_t offset) { offset_ = offset; }

 private:
  char* Room(size_t size);
  bool Keep(size_t count);

  std::string held_;  // from a line start on, its first used_ bytes
  size_t used_ = 0;
  uint64_t offset_ = 0;
  size_t looked_at_ = 0;  // CRs of held_ before this end no line that can be told
};

}  // namespace morva
