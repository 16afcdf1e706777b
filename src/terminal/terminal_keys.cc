// The key decoder of the terminal console.
#include "terminal/terminal_keys.h"

#include "text/encoding.h"

namespace morva {
namespace {

// Longer than any key's sequence: an escape sequence that has not ended
// by then is taken as it stands, so endless parameter bytes cannot grow
// the input without bound.
constexpr size_t kLongestEscape = 256;

// Length of the escape sequence at the front, 0 when it is not complete.
size_t EscapeLength(const std::string& bytes) {
  if (bytes.size() < 2) return 0;
  const char kind = bytes[1];
  if (kind == 'O') return bytes.size() >= 3 ? 3 : 0;
  if (kind != '[') return 2;  // Alt + key
  for (size_t i = 2; i < bytes.size(); ++i) {
    if (i == kLongestEscape) return i;
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x40 && b <= 0x7E) return i + 1;
    if (b < 0x20 || b > 0x7E) return i;  // broken sequence: cut before the stray byte
  }
  return 0;
}

}  // namespace

std::optional<std::string> TakeKey(std::string& bytes, bool idle) {
  if (bytes.empty()) return std::nullopt;
  const auto b = static_cast<unsigned char>(bytes[0]);
  size_t length = 1;
  std::string key;
  if (b == 0x1B) {
    length = EscapeLength(bytes);
    if (length == 0) {
      if (!idle) return std::nullopt;
      length = bytes.size();
    }
    key = bytes.substr(0, length);
  } else if (b == '\r' || b == '\n') {
    key = "\r";
  } else if (b == 0x7F || b == 0x08) {
    key = "\b";
  } else if (b < 0x80) {
    key = std::string(1, static_cast<char>(b));
  } else {
    const Utf8Character character = Utf8CharacterAt(bytes, 0);
    if (character.cut_short && !idle) return std::nullopt;  // the rest may still come
    length = character.length;                              // a malformed start alone
    key = bytes.substr(0, length);
    std::optional<std::string> sjis = character.well_formed ? Utf8ToSjis(key) : std::nullopt;
    key = sjis ? *sjis : "\x1b" + key;
  }
  bytes.erase(0, length);
  return key;
}

}  // namespace morva
