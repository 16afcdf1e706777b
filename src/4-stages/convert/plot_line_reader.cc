// Block-buffered plot-file line reader.
#include "plot_line_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "state/program_state.h"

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

// Appends `bytes` to the line up to its kMostSpacesKept-th space; `spaces`
// counts the line's spaces so far.
void KeepBytes(std::string& line, std::string_view bytes, size_t& spaces) {
  if (spaces >= kMostSpacesKept) return;
  size_t kept = bytes.size();
  for (size_t i = bytes.find(' '); i != std::string_view::npos; i = bytes.find(' ', i + 1)) {
    if (++spaces == kMostSpacesKept) {
      kept = i + 1;
      break;
    }
  }
  line.append(bytes.substr(0, kept));
}

}  // namespace

PlotLineReader::PlotLineReader(std::unique_ptr<ByteReader> file)
    : file_(std::move(file)), block_(kBlockSize) {}

void PlotLineReader::Close() {
  file_.reset();
  data_ended_ = true;
  position_ = filled_ = 0;
}

bool PlotLineReader::Refill() {
  if (data_ended_) return false;
  position_ = 0;
  filled_ = file_->Read(block_.data(), block_.size());
  if (filled_ == 0) data_ended_ = true;
  return filled_ != 0;
}

int PlotLineReader::Peek() {
  if (position_ == filled_ && !Refill()) return -1;
  return static_cast<unsigned char>(block_[position_]);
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
    const char* data = block_.data();
    const size_t end = FindSpecial(data, position_, filled_);
    if (end + 1 < filled_ && data[end] == kCr) {
      const std::string_view line(data + position_, end - position_);
      position_ = end + 1;
      if (data[position_] == kLf) ++position_;
      return line;
    }
  }
  ReadLine(line_);
  return line_;
}

void PlotLineReader::ReadLine(std::string& line) {
  line.clear();
  size_t spaces = 0;
  // An LF inside the line (not the one that follows the line's CR) is kept,
  // and so is a CR right after such an LF.
  bool after_kept_lf = false;
  for (;;) {
    if (position_ == filled_ && !Refill()) return;
    const char* data = block_.data();
    const size_t run_end = FindSpecial(data, position_, filled_);
    if (run_end != position_) {
      KeepBytes(line, std::string_view(data + position_, run_end - position_), spaces);
      position_ = run_end;
      after_kept_lf = false;
      continue;
    }
    const char c = data[position_];
    if (c == kEndMark) {
      // Left in place: the file ends here, whatever follows.
      end_mark_seen_ = true;
      return;
    }
    if (c == kNul) {
      position_ = SkipNulRun(data, position_, filled_);
      after_kept_lf = false;
      continue;
    }
    ++position_;
    if (c == kLf) {
      KeepBytes(line, "\n", spaces);
      after_kept_lf = true;
    } else if (after_kept_lf) {  // a CR after a kept LF
      KeepBytes(line, "\r", spaces);
      after_kept_lf = false;
    } else {  // the CR that ends the line
      if (Peek() == kLf) ++position_;
      return;
    }
  }
}

bool PlotLineCutter::Add(std::string_view bytes) {
  const size_t old_size = held_.size();
  held_.append(bytes);
  const size_t mark = held_.find(kEndMark, old_size);
  if (mark == std::string::npos) return false;
  held_.resize(mark);
  return true;
}

std::string PlotLineCutter::TakeWholeLines() {
  // The last byte is not looked at: its CR needs the byte after it. A CR
  // at the start ends an empty line, as the bytes start at a line start.
  size_t cut = 0;
  for (size_t p = held_.size() >= 2 ? held_.size() - 1 : 0; p-- > looked_at_;) {
    if (held_[p] == kCr && (p == 0 || held_[p - 1] != kLf)) {
      cut = p + 1 + (held_[p + 1] == kLf ? 1 : 0);
      break;
    }
  }
  std::string piece = held_.substr(0, cut);
  held_.erase(0, cut);
  // No line end that can be told is left but maybe at the last byte (one at
  // the very start is let go: it would cut off no more than an empty line).
  looked_at_ = held_.empty() ? 0 : held_.size() - 1;
  return piece;
}

std::string PlotLineCutter::TakeAll() {
  looked_at_ = 0;
  return std::exchange(held_, std::string());
}

}  // namespace morva
