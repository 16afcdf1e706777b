// Reads the plot file line by line through a block buffer over a ByteReader:
// a line is the bytes up to a CR, an LF right after that CR goes with it,
// NUL bytes are dropped, and a 0x1A byte (or the end of the data) ends the
// file. A line that does not lie whole in the block is kept up to its
// 2001st space, where the split stops on error 9, and the rest of it is
// read and dropped: memory stays flat on a file without line ends. The
// caller's line string is reused.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace morva {

class PlotLineReader {
 public:
  explicit PlotLineReader(std::unique_ptr<ByteReader> file);

  // True when no byte is left or the next byte is 0x1A.
  bool AtEnd();
  // The next line into `line` (its old contents replaced).
  void ReadLine(std::string& line);
  // The next line, valid until the reader is used again; most lines are
  // not copied.
  std::string_view ReadLine();
  // Closes the file; the reader is at its end afterwards.
  void Close();
  // The bytes read from the file but not yet handed out as lines.
  std::string_view Unread() const { return {block_.data() + position_, filled_ - position_}; }

 private:
  // The next byte without taking it, or -1 at the end of the data.
  int Peek();
  bool Refill();

  std::unique_ptr<ByteReader> file_;
  std::vector<char> block_;
  size_t position_ = 0;
  size_t filled_ = 0;
  bool data_ended_ = false;
  bool end_mark_seen_ = false;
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
  // The bytes held up to their last line end that can be told, taken out;
  // empty when there is none.
  std::string TakeWholeLines();
  // Every byte held, taken out.
  std::string TakeAll();
  size_t size() const { return held_.size(); }

 private:
  std::string held_;      // from a line start on
  size_t looked_at_ = 0;  // CRs of held_ before this end no line that can be told
};

}  // namespace morva
