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
// Length of the UTF-8 sequence that starts with b, 0 when b cannot start one.
size_t Utf8SequenceLength(unsigned char b);
// For texts built into the program: the Shift-JIS form of a UTF-8 literal
// that is known to have one.
std::string Sjis(std::string_view utf8_literal);
// The UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, unsigned code);

}  // namespace morva
