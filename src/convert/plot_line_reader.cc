// Block-buffered plot-file line reader.
#include "convert/plot_line_reader.h"

namespace morva {
namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kNul = 0;
constexpr char kEndMark = 0x1A;

// The bytes that need a look of their own all lie at or below 0x1A; above
// it everything is copied as is.
constexpr bool MayBeSpecial(char c) { return static_cast<unsigned char>(c) <= static_cast<unsigned char>(kEndMark); }
constexpr bool IsSpecial(char c) { return c == kCr || c == kLf || c == kNul || c == kEndMark; }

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

void PlotLineReader::ReadLine(std::string& line) {
  line.clear();
  // An LF inside the line (not the one that follows the line's CR) is kept,
  // and so is a CR right after such an LF.
  bool after_kept_lf = false;
  for (;;) {
    if (position_ == filled_ && !Refill()) return;
    const char* data = block_.data();
    size_t run_end = position_;
    while (run_end < filled_ && !(MayBeSpecial(data[run_end]) && IsSpecial(data[run_end]))) ++run_end;
    if (run_end != position_) {
      line.append(data + position_, run_end - position_);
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
    ++position_;
    if (c == kNul) {
      after_kept_lf = false;
    } else if (c == kLf) {
      line.push_back(c);
      after_kept_lf = true;
    } else if (after_kept_lf) {  // a CR after a kept LF
      line.push_back(c);
      after_kept_lf = false;
    } else {  // the CR that ends the line
      if (Peek() == kLf) ++position_;
      return;
    }
  }
}

}  // namespace morva
