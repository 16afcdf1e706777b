// Block-buffered plot-file line reader.
#include "convert/plot_line_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "state/program_state.h"
#include "text/text_rules.h"

namespace morva {
namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kNul = 0;
constexpr char kEndMark = 0x1A;

// The bytes that need a look of their own all lie at or below 0x1A; above
// it everything is copied as is.
constexpr bool MayBeSpecial(char c) {
  return static_cast<unsigned char>(c) <= static_cast<unsigned char>(kEndMark);
}
constexpr bool IsSpecial(char c) { return c == kCr || c == kLf || c == kNul || c == kEndMark; }

// The first special byte in data[from, to), or `to`. Eight bytes at a time:
// the lowest byte flagged below is always one at or below 0x1A (a false
// flag needs a borrow from a true one beneath it), so it is looked at
// and the search goes on after it when it is an ordinary control byte.
size_t FindSpecial(const char* data, size_t from, size_t to) {
  constexpr uint64_t kAboveMark = 0x1B1B1B1B1B1B1B1Bu;
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  size_t i = from;
  while (i + 8 <= to) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    const uint64_t flagged = (word - kAboveMark) & ~word & kHighBits;
    if (flagged == 0) {
      i += 8;
      continue;
    }
    const size_t k = i + static_cast<size_t>(std::countr_zero(flagged)) / 8;
    if (IsSpecial(data[k])) return k;
    i = k + 1;
  }
  for (; i < to; ++i) {
    if (MayBeSpecial(data[i]) && IsSpecial(data[i])) return i;
  }
  return to;
}

// The end of the run of NUL bytes that starts at data[from], eight bytes
// at a time (a file of zeros is a run as long as the file).
size_t SkipNulRun(const char* data, size_t from, size_t to) {
  size_t i = from;
  for (uint64_t word = 0; i + 8 <= to; i += 8) {
    std::memcpy(&word, data + i, 8);
    if (word != 0) break;
  }
  while (i < to && data[i] == kNul) ++i;
  return i;
}

// The split takes a token before each space and stops on error 9 when it
// finds a space after token 2000, so bytes past this space are never read.
constexpr size_t kMostSpacesKept = kRecordTokenSlots;

// Whether a token of the line is longer than `held` bytes.
bool HasTokenLongerThan(std::string_view line, size_t held) {
  if (line.size() <= held) return false;
  size_t start = 0;
  for (size_t space = line.find(' '); space != std::string_view::npos;
       space = line.find(' ', start)) {
    if (space - start > held) return true;
    start = space + 1;
  }
  return line.size() - start > held;
}

// Builds the line that is kept of the bytes read: up to its 2001st space,
// each token by at most `held` bytes, and for a longer one its place.
class LineKeeper {
 public:
  LineKeeper(std::string& line, std::vector<LongToken>& long_tokens, size_t held)
      : line_(line), long_tokens_(long_tokens), held_(held) {}

  // Bytes of the line that stood in the file from `offset` on.
  void Keep(const char* bytes, size_t size, uint64_t offset) {
    size_t i = 0;
    while (i < size && spaces_ < kMostSpacesKept) {
      const void* found = std::memchr(bytes + i, ' ', size - i);
      const size_t end =
          found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : size;
      if (end > i) KeepTokenBytes(bytes + i, end - i, offset + i);
      if (found == nullptr) return;
      EndToken();
      line_.push_back(' ');
      ++spaces_;
      i = end + 1;
    }
  }
  // At a space or the line's end: a token longer than the bytes held is
  // noted with its place.
  void EndToken() {
    if (length_ > held_) {
      long_tokens_.push_back(
          {static_cast<int>(spaces_), {begin_, end_, length_, point_length_, point_offset_}});
    }
    length_ = 0;
    point_length_ = LongTokenPlace::kNoPoint;
    point_sought_ = false;
  }

 private:
  void KeepTokenBytes(const char* bytes, size_t size, uint64_t offset) {
    if (length_ == 0) begin_ = offset;
    end_ = offset + size;
    const size_t room = length_ < held_ ? held_ - length_ : 0;
    const size_t taken = std::min(room, size);
    line_.append(bytes, taken);
    if (taken < size) {
      if (length_ + taken == held_ && !point_sought_) StartSeekingPoint();
      if (seeking_point_) SeekPoint(bytes + taken, size - taken, length_ + taken, offset + taken);
    }
    length_ += size;
  }

  // The token has grown past the bytes held: a "." among them is found by
  // the split; else the first one past them is looked for, character by
  // character from the token's start.
  void StartSeekingPoint() {
    point_sought_ = true;
    const std::string_view held(line_.data() + line_.size() - held_, held_);
    size_t i = 0;
    seeking_point_ = true;
    while (i < held.size()) {
      const unsigned char b = static_cast<unsigned char>(held[i]);
      if (b == '.') seeking_point_ = false;
      i += IsLeadByte(b) ? 2u : 1u;
    }
    trail_next_ = i > held.size();
  }

  void SeekPoint(const char* bytes, size_t size, uint64_t length, uint64_t offset) {
    for (size_t i = 0; i < size; ++i) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (trail_next_) {
        trail_next_ = false;
      } else if (b == '.') {
        point_length_ = length + i;
        point_offset_ = offset + i;
        seeking_point_ = false;
        return;
      } else {
        trail_next_ = IsLeadByte(b);
      }
    }
  }

  std::string& line_;
  std::vector<LongToken>& long_tokens_;
  const size_t held_;
  size_t spaces_ = 0;
  // The token being kept:
  uint64_t length_ = 0;
  uint64_t begin_ = 0;
  uint64_t end_ = 0;
  bool point_sought_ = false;  // past the bytes held
  bool seeking_point_ = false;
  bool trail_next_ = false;  // the next byte ends a double-byte character
  uint64_t point_length_ = LongTokenPlace::kNoPoint;
  uint64_t point_offset_ = 0;
};

}  // namespace

PlotLineReader::PlotLineReader(std::unique_ptr<ByteReader> file, uint64_t offset,
                               size_t held_token_bytes)
    : file_(std::move(file)),
      block_(kBlockSize),
      data_(block_.data()),
      block_offset_(offset),
      held_token_bytes_(held_token_bytes) {}

PlotLineReader::PlotLineReader(std::string_view data, uint64_t offset, size_t held_token_bytes)
    : data_(data.data()),
      block_offset_(offset),
      filled_(data.size()),
      held_token_bytes_(held_token_bytes),
      data_ended_(true),
      in_place_(true) {}

void PlotLineReader::Close() {
  file_.reset();
  data_ended_ = true;
  position_ = filled_ = 0;
}

bool PlotLineReader::Refill() {
  if (data_ended_) return false;
  block_offset_ += filled_;
  position_ = 0;
  filled_ = file_->Read(block_.data(), block_.size());
  if (filled_ == 0) data_ended_ = true;
  return filled_ != 0;
}

int PlotLineReader::Peek() {
  if (position_ == filled_ && !Refill()) return -1;
  return static_cast<unsigned char>(data_[position_]);
}

bool PlotLineReader::AtEnd() {
  if (end_mark_seen_) return true;
  const int next = Peek();
  return next == -1 || next == kEndMark;
}

std::string_view PlotLineReader::ReadLine() {
  // Most lines lie whole in the block and end with their CR, and LF, in it:
  // they are handed out where they stand.
  if (position_ < filled_) {
    const char* data = data_;
    const size_t end = FindSpecial(data, position_, filled_);
    if (end + 1 < filled_ && data[end] == kCr) {
      const std::string_view line(data + position_, end - position_);
      if (HasTokenLongerThan(line, held_token_bytes_)) {
        ReadLine(line_);
        return line_;
      }
      long_tokens_.clear();
      position_ = end + 1;
      if (data[position_] == kLf) ++position_;
      line_stays_put_ = in_place_;
      return line;
    }
  }
  ReadLine(line_);
  return line_;
}

void PlotLineReader::ReadLine(std::string& line) {
  line_stays_put_ = false;
  line.clear();
  long_tokens_.clear();
  LineKeeper kept(line, long_tokens_, held_token_bytes_);
  // An LF inside the line (not the one that follows the line's CR) is kept,
  // and so is a CR right after such an LF.
  bool after_kept_lf = false;
  for (;;) {
    if (position_ == filled_ && !Refill()) break;
    const char* data = data_;
    const size_t run_end = FindSpecial(data, position_, filled_);
    if (run_end != position_) {
      kept.Keep(data + position_, run_end - position_, Offset());
      position_ = run_end;
      after_kept_lf = false;
      continue;
    }
    const char c = data[position_];
    if (c == kEndMark) {
      // Left in place: the file ends here, whatever follows.
      end_mark_seen_ = true;
      break;
    }
    if (c == kNul) {
      position_ = SkipNulRun(data, position_, filled_);
      after_kept_lf = false;
      continue;
    }
    const uint64_t at = Offset();
    ++position_;
    if (c == kLf) {
      kept.Keep(&c, 1, at);
      after_kept_lf = true;
    } else if (after_kept_lf) {  // a CR after a kept LF
      kept.Keep(&c, 1, at);
      after_kept_lf = false;
    } else {  // the CR that ends the line
      if (Peek() == kLf) ++position_;
      break;
    }
  }
  kept.EndToken();
}

// Makes room for `size` bytes after those held, cleared only the first
// time the buffer grows so far.
char* PlotLineCutter::Room(size_t size) {
  if (held_.size() < used_ + size) held_.resize(used_ + size);
  return held_.data() + used_;
}

// Takes `count` bytes written after those held, and drops them from the
// end-of-file byte on.
bool PlotLineCutter::Keep(size_t count) {
  const void* mark = std::memchr(held_.data() + used_, kEndMark, count);
  if (mark == nullptr) {
    used_ += count;
    return false;
  }
  used_ = static_cast<size_t>(static_cast<const char*>(mark) - held_.data());
  return true;
}

bool PlotLineCutter::Add(std::string_view bytes) {
  char* room = Room(bytes.size());
  if (!bytes.empty()) std::memcpy(room, bytes.data(), bytes.size());
  return Keep(bytes.size());
}

size_t PlotLineCutter::ReadFrom(ByteReader& file, size_t most, bool& ended) {
  const size_t count = file.Read(Room(most), most);
  ended = Keep(count);
  return count;
}

std::string PlotLineCutter::TakeWholeLines() {
  std::string piece;
  piece.resize(TakeWholeLines(piece));
  return piece;
}

size_t PlotLineCutter::TakeWholeLines(std::string& piece) {
  // The last byte is not looked at: its CR needs the byte after it. A CR
  // at the start ends an empty line, as the bytes start at a line start.
  size_t cut = 0;
  for (size_t p = used_ >= 2 ? used_ - 1 : 0; p-- > looked_at_;) {
    if (held_[p] == kCr && (p == 0 || held_[p - 1] != kLf)) {
      cut = p + 1 + (held_[p + 1] == kLf ? 1 : 0);
      break;
    }
  }
  if (cut != 0) {
    const size_t rest = used_ - cut;
    if (piece.size() < rest) piece.resize(rest);
    if (rest != 0) std::memcpy(piece.data(), held_.data() + cut, rest);
    held_.swap(piece);
    used_ = rest;
    offset_ += cut;
  }
  // No line end that can be told is left but maybe at the last byte (one at
  // the very start is let go: it would cut off no more than an empty line).
  looked_at_ = used_ == 0 ? 0 : used_ - 1;
  return cut;
}

std::string PlotLineCutter::TakeAll() {
  looked_at_ = 0;
  offset_ += used_;
  held_.resize(used_);
  used_ = 0;
  return std::exchange(held_, std::string());
}

}  // namespace morva
