// The terminal's replies: the kitty graphics reply (an APC string that
// starts with G), the primary device attributes (CSI ? ... c) and the two
// pixel size reports (CSI 6 ; h ; w t and CSI 4 ; h ; w t). Typed keys never
// have these forms, so whatever else comes is a key; the front of a key
// that could still become a reply is held only until its next byte.
#include "terminal/terminal_replies.h"

#include <vector>

namespace morva {
namespace {

constexpr char kEscape = '\x1b';
// Longer than any reply to these questions; a longer string is no reply,
// so a stray start never holds back more than this, however the bytes
// come in pieces.
constexpr size_t kMaxReplyBytes = 512;
constexpr int kMaxPixels = 100000;

ReplyMatch Partial(std::string_view bytes) {
  if (bytes.size() >= kMaxReplyBytes) return {};
  return {ReplyScan::kPartial, 0};
}

// ESC _ G <printable text> ESC backslash
ReplyMatch MatchGraphicsReply(std::string_view bytes) {
  if (bytes.size() < 3) return Partial(bytes);
  if (bytes[2] != 'G') return {};
  for (size_t i = 3; i < bytes.size() && i < kMaxReplyBytes; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == kEscape) {
      if (i + 2 > kMaxReplyBytes) return {};
      if (i + 1 == bytes.size()) return Partial(bytes);
      return bytes[i + 1] == '\\' ? ReplyMatch{ReplyScan::kComplete, i + 2} : ReplyMatch{};
    }
    if (b < 0x20 || b > 0x7E) return {};
  }
  return Partial(bytes);
}

// Digits and semicolons from `from`, ended by `final`.
ReplyMatch MatchParameters(std::string_view bytes, size_t from, char final) {
  for (size_t i = from; i < bytes.size() && i < kMaxReplyBytes; ++i) {
    const char b = bytes[i];
    if (b == final) return {ReplyScan::kComplete, i + 1};
    if ((b < '0' || b > '9') && b != ';') return {};
  }
  return Partial(bytes);
}

// ESC [ ? params c, or ESC [ 4 ; params t and ESC [ 6 ; params t. The
// report's first byte and the semicolon after it tell it from a cursor or
// function key (ESC [ 6 ~ is Page Down) at once.
ReplyMatch MatchControlReply(std::string_view bytes) {
  if (bytes.size() < 3) return Partial(bytes);
  if (bytes[2] == '?') return MatchParameters(bytes, 3, 'c');
  if (bytes[2] != '4' && bytes[2] != '6') return {};
  if (bytes.size() < 4) return Partial(bytes);
  if (bytes[3] != ';') return {};
  return MatchParameters(bytes, 4, 't');
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// A whole number of at most kMaxPixels; -1 for anything else.
int Number(std::string_view digits) {
  if (digits.empty() || digits.size() > 6) return -1;
  int value = 0;
  for (char d : digits) {
    if (d < '0' || d > '9') return -1;
    value = value * 10 + (d - '0');
  }
  return value <= kMaxPixels ? value : -1;
}

void ApplyGraphicsReply(std::string_view text, TerminalAnswer& answer) {
  const size_t semicolon = text.find(';');
  if (semicolon == std::string_view::npos) return;
  bool ours = false;
  for (std::string_view key : Split(text.substr(0, semicolon), ',')) ours = ours || key == "i=31";
  if (ours && text.substr(semicolon + 1) == "OK") answer.kitty = true;
}

void ApplyDeviceAttributes(std::string_view parameters, TerminalAnswer& answer) {
  answer.device_attributes = true;
  const std::vector<std::string_view> attributes = Split(parameters, ';');
  // The first number is the terminal's class, not an attribute.
  for (size_t i = 1; i < attributes.size(); ++i) {
    if (attributes[i] == "4") answer.sixel = true;
  }
}

void ApplySizeReport(std::string_view parameters, TerminalAnswer& answer) {
  const std::vector<std::string_view> numbers = Split(parameters, ';');
  if (numbers.size() != 3) return;
  const int height = Number(numbers[1]);
  const int width = Number(numbers[2]);
  if (height <= 0 || width <= 0) return;
  if (numbers[0] == "6") {
    answer.cell_width = width;
    answer.cell_height = height;
  } else if (numbers[0] == "4") {
    answer.area_width = width;
    answer.area_height = height;
  }
}

}  // namespace

ReplyMatch MatchReply(std::string_view bytes) {
  if (bytes.empty() || bytes[0] != kEscape) return {};
  if (bytes.size() < 2) return Partial(bytes);
  if (bytes[1] == '_') return MatchGraphicsReply(bytes);
  if (bytes[1] == '[') return MatchControlReply(bytes);
  return {};
}

void ApplyReply(std::string_view reply, TerminalAnswer& answer) {
  if (reply.size() < 4) return;
  if (reply[1] == '_') {
    ApplyGraphicsReply(reply.substr(3, reply.size() - 5), answer);
  } else if (reply[2] == '?') {
    ApplyDeviceAttributes(reply.substr(3, reply.size() - 4), answer);
  } else {
    ApplySizeReport(reply.substr(2, reply.size() - 3), answer);
  }
}

void ReplyReader::Feed(std::string_view bytes, std::string& typed) {
  held_.append(bytes);
  size_t i = 0;
  while (i < held_.size()) {
    if (held_[i] != kEscape) {
      const size_t next = held_.find(kEscape, i);
      const size_t end = next == std::string::npos ? held_.size() : next;
      typed.append(held_, i, end - i);
      i = end;
      continue;
    }
    const ReplyMatch match = MatchReply(std::string_view(held_).substr(i));
    if (match.scan == ReplyScan::kPartial) break;
    if (match.scan == ReplyScan::kComplete) {
      ApplyReply(std::string_view(held_).substr(i, match.length), answer_);
      i += match.length;
    } else {
      typed += kEscape;
      ++i;
    }
  }
  held_.erase(0, i);
}

void ReplyReader::Finish(std::string& typed) {
  typed += held_;
  held_.clear();
}

CellPixels AnsweredCellSize(const TerminalAnswer& answer, int columns, int rows) {
  if (answer.cell_width > 0 && answer.cell_height > 0)
    return {answer.cell_width, answer.cell_height};
  if (columns <= 0 || rows <= 0) return {};
  const int width = answer.area_width / columns;
  const int height = answer.area_height / rows;
  if (width <= 0 || height <= 0) return {};
  return {width, height};
}

}  // namespace morva
