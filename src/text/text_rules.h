// The rules by which text becomes a number and a number becomes text, and
// the Shift-JIS aware search, cut and trim operations. Every output byte of
// a conversion depends on these, so every other part uses them and no other
// conversion. Errors are raised as MorvaError (see error.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morva {

// True for the first byte of a double-byte Shift-JIS character.
constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// An ASCII capital as its small letter; every other byte as it is.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether two texts are equal but for the case of ASCII letters.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The length in bytes (1 or 2) of the character at `at`; a lead byte at the
// end of the text is a character of its own.
constexpr size_t SjisCharLength(std::string_view text, size_t at) {
  return IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// Text to number: decimal with inner blanks, exponents E and D, type
// characters, &H/&O/& prefixes, &J and &K codes, full-width forms.
// Errors 2, 6, 13.
double TextToNumber(std::string_view text);

// Number to text: a leading "-" or blank, 16 significant digits, an exact
// half in the 17th digit rounding up, plain or "D" exponent form. An
// infinity or NaN (an overflow of the arithmetic before it) is error 6.
std::string NumberToText(double value);
// The same, appended to out (no allocation beyond out's growth).
void AppendNumberToText(std::string& out, double value);

// Nearest whole number, half-way values to even; outside 16 bits is error 6.
int16_t RoundToInteger(double value);

// Largest whole number not above the value, as a double.
double FloorValue(double value);

// Remove blanks and full-width blanks (0x81 0x40) from the start or end.
std::string_view TrimLeading(std::string_view text);
std::string_view TrimTrailing(std::string_view text);

// Character-aware search from character `start` (1-based); the number of the
// character where `pattern` begins, or 0. A start below 1 is error 5.
int FindInText(int start, std::string_view text, std::string_view pattern);
// The same counting bytes, every byte a possible start.
int FindBytes(int start, std::string_view text, std::string_view pattern);

// `count` characters from character `start` (1-based). Error 5 when start is
// below 1 or count below 0.
std::string CutText(std::string_view text, int start, int count);

size_t ByteLength(std::string_view text);

// The character of a code: 0..255 one byte, 256..11535 a double-byte
// Shift-JIS character; anything else is error 5.
std::string CharFromCode(int16_t code);

// The number-offset function, which moves a coordinate field by a margin:
// TrimLeading(NumberToText(TextToNumber(field) + offset)) followed by ",".
// The conversion composes its fields with short cuts of its own (it needs
// the sum as well, for the preview) and is tested against this rule.
std::string NumberOffset(std::string_view field, int16_t offset);
// The same, appended to out.
void AppendNumberOffset(std::string& out, std::string_view field, int16_t offset);

// The characters of text before the first occurrence of separator:
// CutText(text, 1, FindInText(1, text, separator) - 1), so a separator that
// does not occur is error 5; callers check first.
std::string TextBefore(std::string_view text, std::string_view separator);

}  // namespace morva
