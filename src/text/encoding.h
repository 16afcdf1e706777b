// Conversion between the program's Shift-JIS and the UTF-8 of the Linux
// side (file names, terminal, messages). Code page CP932 through glibc
// iconv, with the machine's frame characters 0x86A2 + k as U+2500 + k.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morva {

// Shift-JIS to UTF-8; a byte sequence without a mapping becomes U+FFFD.
std::string SjisToUtf8(std::string_view sjis);
// UTF-8 to Shift-JIS; nullopt when a character has no Shift-JIS form or the
// text is not valid UTF-8.
std::optional<std::string> Utf8ToSjis(std::string_view utf8);

// One character of a walk over UTF-8 text.
struct Utf8Character {
  size_t length = 0;       // bytes taken, at least 1
  char32_t code = 0xFFFD;  // its code point; U+FFFD when malformed
  bool well_formed = false;
  bool cut_short = false;  // malformed only because the text ends: more bytes may complete it
};
// The character that starts at text[at] (at < text.size()). A malformed
// sequence (a stray continuation byte, a byte that starts none, an overlong
// form, a surrogate, a code point past U+10FFFF, a cut sequence) is taken as
// the longest start of a well-formed sequence there, at least one byte, so
// the character after it is never swallowed.
Utf8Character Utf8CharacterAt(std::string_view text, size_t at);
// For texts built into the program: the Shift-JIS form of a UTF-8 literal
// that is known to have one.
std::string Sjis(std::string_view utf8_literal);
// The UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, unsigned code);

}  // namespace morva
