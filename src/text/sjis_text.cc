// The Shift-JIS aware text operations: trimming blanks and full-width
// blanks, searching by characters or by bytes, cutting by characters, and
// building a character from its numeric code.
#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// The length of a blank or full-width blank at `at`, or 0.
size_t BlankLength(std::string_view text, size_t at) {
  if (text[at] == ' ') return 1;
  if (text[at] == '\x81' && at + 1 < text.size() && text[at + 1] == '\x40') return 2;
  return 0;
}

// The byte offset after skipping `count` characters, or npos when the text
// ends first.
size_t SkipChars(std::string_view text, int count) {
  size_t at = 0;
  for (int k = 0; k < count; ++k) {
    if (at >= text.size()) return std::string_view::npos;
    at += SjisCharLength(text, at);
  }
  return at;
}

// The shared first steps of both searches: a start below 1 is an error, an
// empty text finds nothing and an empty pattern is found at the start.
// Returns true with `result` set when these decide the search.
bool SearchDecidedEarly(int start, std::string_view text, std::string_view pattern,
                        const char* routine, int& result) {
  if (start < 1) RaiseError(kIllegalArgument, routine);
  if (text.empty()) {
    result = 0;
    return true;
  }
  if (pattern.empty()) {
    result = static_cast<size_t>(start) <= text.size() ? start : 0;
    return true;
  }
  return false;
}

}  // namespace

std::string_view TrimLeading(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    size_t blank = BlankLength(text, at);
    if (blank == 0) break;
    at += blank;
  }
  return text.substr(at);
}

std::string_view TrimTrailing(std::string_view text) {
  // Characters are only known from the start: a 0x20 or 0x81 0x40 at the
  // end may be the tail of a double-byte character.
  size_t keep = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t blank = BlankLength(text, at);
    size_t length = blank != 0 ? blank : SjisCharLength(text, at);
    at += length;
    if (blank == 0) keep = at;
  }
  return text.substr(0, keep);
}

int FindInText(int start, std::string_view text, std::string_view pattern) {
  int result = 0;
  if (SearchDecidedEarly(start, text, pattern, "FindInText", result)) return result;
  size_t at = SkipChars(text, start - 1);
  if (at == std::string_view::npos) return 0;
  for (int number = start; at < text.size(); ++number) {
    if (text.size() - at < pattern.size()) return 0;
    if (text.compare(at, pattern.size(), pattern) == 0) return number;
    at += SjisCharLength(text, at);
  }
  return 0;
}

int FindBytes(int start, std::string_view text, std::string_view pattern) {
  int result = 0;
  if (SearchDecidedEarly(start, text, pattern, "FindBytes", result)) return result;
  size_t from = static_cast<size_t>(start) - 1;
  if (from >= text.size()) return 0;
  size_t found = text.find(pattern, from);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string CutText(std::string_view text, int start, int count) {
  if (start < 1 || count < 0) RaiseError(kIllegalArgument, "CutText");
  size_t from = SkipChars(text, start - 1);
  if (from == std::string_view::npos) return std::string();
  size_t to = from;
  for (int k = 0; k < count && to < text.size(); ++k) to += SjisCharLength(text, to);
  return std::string(text.substr(from, to - from));
}

size_t ByteLength(std::string_view text) { return text.size(); }

std::string CharFromCode(int16_t code) {
  unsigned value = static_cast<uint16_t>(code);
  if (value <= 255) return std::string(1, static_cast<char>(value));
  if (value > 11535) RaiseError(kIllegalArgument, "CharFromCode");
  unsigned m = value - 256;
  unsigned lead = 0x81 + m / 188;
  if (lead >= 0xA0) lead += 0x40;
  unsigned trail = 0x40 + m % 188;
  if (trail >= 0x7F) trail += 1;
  std::string text;
  text += static_cast<char>(lead);
  text += static_cast<char>(trail);
  return text;
}

}  // namespace morva
