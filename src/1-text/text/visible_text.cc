// The visible form of printed texts: a walk over the UTF-8 sequences.
#include "visible_text.h"

#include <cstdint>

#include "encoding.h"

namespace morva {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at text[i], or 0; `code`
// gets its code point.
size_t SequenceAt(std::string_view text, size_t i, uint32_t& code) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    code = b;
    return 1;
  }
  if (b < 0xC2 || b > 0xF4) return 0;
  const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  const uint32_t lowest = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
  code = b & (0x7Fu >> length);
  if (text.size() - i < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if (!IsContinuation(next)) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
  if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

bool IsControl(uint32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

}  // namespace

std::string VisibleUtf8(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    uint32_t code = 0;
    const size_t length = SequenceAt(utf8, i, code);
    if (length == 0 || IsControl(code)) {
      shown += '?';
      i += length == 0 ? 1 : length;
    } else {
      shown.append(utf8.substr(i, length));
      i += length;
    }
  }
  return shown;
}

std::string VisibleText(std::string_view sjis) { return VisibleUtf8(SjisToUtf8(sjis)); }

}  // namespace morva
