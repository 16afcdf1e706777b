// TextToNumber: reads the number at the start of a text (a setting, a
// plot-file token): decimal text with blanks anywhere inside, E/D
// exponents, type characters, the &H/&O/& prefix forms, &J/&K character
// codes and the full-width forms. Works in stack buffers; plain decimals take a short cut.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "text/error.h"
#include "text/plain_number.h"
#include "text/text_rules.h"

namespace morva {
namespace {

constexpr const char* kRoutine = "TextToNumber";
// The reader looks at no more than this many characters.
constexpr size_t kMaxNumberChars = 255;
// Exponent digits beyond this cannot change the outcome (at most 255
// mantissa digits can shift it back), so the exponent is clamped here.
constexpr int kExponentClamp = 100000;

// The single-byte character a full-width form stands for, or 0 when the
// double-byte character is none of the listed forms.
char FullWidthForm(unsigned char lead, unsigned char trail) {
  if (lead == 0x81) {
    switch (trail) {
      case 0x40:
        return ' ';
      case 0x7B:
        return '+';
      case 0x7C:
        return '-';
      case 0x44:
        return '.';
      case 0x95:
        return '&';
      case 0x94:
        return '#';
      case 0x49:
        return '!';
      case 0x93:
        return '%';
      default:
        return 0;
    }
  }
  if (lead == 0x82) {
    if (trail >= 0x4F && trail <= 0x58) return static_cast<char>('0' + (trail - 0x4F));
    if (trail >= 0x60 && trail <= 0x79) return static_cast<char>('A' + (trail - 0x60));
    if (trail >= 0x81 && trail <= 0x9A) return static_cast<char>('A' + (trail - 0x81));
  }
  return 0;
}

// Copies the characters the reader may look at into `out` as single bytes:
// full-width forms become their single-byte character, small letters
// capitals. It stops at a comma, a NUL, after 255 characters, or at a
// character that can only end a number (any other double-byte character,
// any byte from 0x80 up): nothing after such a character is ever read.
size_t NormalizeNumberText(std::string_view text, char* out) {
  size_t count = 0;
  size_t i = 0;
  while (i < text.size() && count < kMaxNumberChars) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    char c;
    if (b >= 0x80) {
      if (SjisCharLength(text, i) == 1) break;
      c = FullWidthForm(b, static_cast<unsigned char>(text[i + 1]));
      if (c == 0) break;
      i += 2;
    } else {
      c = static_cast<char>(b);
      ++i;
    }
    if (c == ',' || c == '\0') break;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    out[count++] = c;
  }
  return count;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of c as a digit of base 8 or 16, or -1.
int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// &J and &K: exactly four digits, a code of row and cell.
double ReadCharacterCode(const char* chars, size_t count, bool jis) {
  if (count < 4) RaiseError(kSyntaxError, kRoutine);
  int digit[4];
  for (int k = 0; k < 4; ++k) {
    digit[k] = jis ? DigitValue(chars[k], 16) : (IsDigit(chars[k]) ? chars[k] - '0' : -1);
    if (digit[k] < 0) RaiseError(kSyntaxError, kRoutine);
  }
  int row;
  int cell;
  if (jis) {
    int j1 = digit[0] * 16 + digit[1];
    int j2 = digit[2] * 16 + digit[3];
    if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) RaiseError(kSyntaxError, kRoutine);
    row = j1 - 0x20;
    cell = j2 - 0x20;
  } else {
    row = digit[0] * 10 + digit[1];
    cell = digit[2] * 10 + digit[3];
    if (row < 1 || row > 94 || cell < 1 || cell > 94) RaiseError(kSyntaxError, kRoutine);
  }
  return 256 + 94 * (row - 1) + (cell - 1);
}

// The forms after "&": chars starts at the character after it.
double ReadPrefixed(const char* chars, size_t count) {
  size_t i = 0;
  int base = 8;
  if (count > 0) {
    if (chars[0] == 'H') {
      base = 16;
      ++i;
    } else if (chars[0] == 'O') {
      ++i;
    } else if (chars[0] == 'J' || chars[0] == 'K') {
      return ReadCharacterCode(chars + 1, count - 1, chars[0] == 'J');
    }
  }
  uint64_t value = 0;
  bool any_digit = false;
  bool too_wide = false;
  for (; i < count; ++i) {
    int d = DigitValue(chars[i], base);
    if (d < 0) break;
    any_digit = true;
    if (!too_wide) {
      value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
      too_wide = value > 0xFFFFFFFFu;
    }
  }
  if (!any_digit || too_wide) return 0.0;
  if (value <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(value));
  return static_cast<double>(value);
}

// The powers of ten that are exact doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsInnerBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The nearest double of digits x 10^exponent (digits without leading zeros,
// at least one, the first not zero); 0 below the normal range, error 6
// above the double range.
double DecimalValue(const char* digits, size_t digit_count, int exponent) {
  if (digit_count <= 19) {
    uint64_t whole = 0;
    for (size_t k = 0; k < digit_count; ++k)
      whole = whole * 10 + static_cast<uint64_t>(digits[k] - '0');
    // Both factors are exact doubles, so one multiplication or division
    // rounds once: the nearest double.
    if (whole <= (uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
      double w = static_cast<double>(whole);
      return exponent >= 0 ? w * kPowersOfTen[exponent] : w / kPowersOfTen[-exponent];
    }
  }
  char buffer[kMaxNumberChars + 16];
  size_t length = digit_count;
  for (size_t k = 0; k < digit_count; ++k) buffer[k] = digits[k];
  length += static_cast<size_t>(std::snprintf(buffer + length, 16, "e%d", exponent));
  double value = 0.0;
  std::from_chars_result result = std::from_chars(buffer, buffer + length, value);
  if (result.ec == std::errc::result_out_of_range) {
    // The value lies in [10^(order-1), 10^order).
    long order = static_cast<long>(digit_count) + exponent;
    if (order > 0) RaiseError(kOverflow, kRoutine);
    return 0.0;
  }
  if (value < DBL_MIN) return 0.0;
  if (std::isinf(value)) RaiseError(kOverflow, kRoutine);
  return value;
}

double ReadDecimal(const char* chars, size_t count) {
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < count && IsInnerBlank(chars[i])) ++i;
  };
  bool negative = false;
  skip_blanks();
  if (i < count && (chars[i] == '+' || chars[i] == '-')) {
    negative = chars[i] == '-';
    ++i;
  }
  // The significant digits, leading zeros dropped, and the count of digits
  // after the point.
  char digits[kMaxNumberChars];
  size_t digit_count = 0;
  int fraction_digits = 0;
  bool any_digit = false;
  bool has_point = false;
  for (;;) {
    skip_blanks();
    if (i >= count) break;
    char c = chars[i];
    if (IsDigit(c)) {
      any_digit = true;
      if (digit_count > 0 || c != '0') digits[digit_count++] = c;
      if (has_point) ++fraction_digits;
    } else if (c == '.' && !has_point) {
      has_point = true;
    } else {
      break;
    }
    ++i;
  }
  int exponent = 0;
  bool has_exponent = false;
  if (i < count && (chars[i] == 'E' || chars[i] == 'D')) {
    has_exponent = true;
    ++i;
    skip_blanks();
    bool exponent_negative = false;
    if (i < count && (chars[i] == '+' || chars[i] == '-')) {
      exponent_negative = chars[i] == '-';
      ++i;
    }
    bool any_exponent_digit = false;
    for (;;) {
      skip_blanks();
      if (i >= count || !IsDigit(chars[i])) break;
      any_exponent_digit = true;
      exponent = std::min(exponent * 10 + (chars[i] - '0'), kExponentClamp);
      ++i;
    }
    // "5E" and "5E+" stand for nothing: the whole result is 0.
    if (any_digit && !any_exponent_digit) return 0.0;
    if (exponent_negative) exponent = -exponent;
  }
  double magnitude = 0.0;
  if (digit_count > 0) magnitude = DecimalValue(digits, digit_count, exponent - fraction_digits);
  if (i < count) {
    char type = chars[i];
    if (type == '%' && (has_point || has_exponent || magnitude > 32767.0))
      RaiseError(kTypeMismatch, kRoutine);
    if (type == '&' && (has_point || has_exponent)) RaiseError(kTypeMismatch, kRoutine);
  }
  // Zero is always positive zero.
  if (magnitude == 0.0) return 0.0;
  return negative ? -magnitude : magnitude;
}

// The common case of a plot file: [sign] up to 15 ASCII digits with at
// most one point and nothing else. Computed as the decimal form does it:
// the digits as a whole number, divided once by an exact power of ten.
bool ReadPlainNumber(std::string_view text, double& value) {
  bool negative = false;
  int64_t whole = 0;
  int fraction_digits = 0;
  if (!ReadPlainDecimal(text, negative, whole, fraction_digits)) return false;
  if (whole == 0) {
    value = 0.0;  // zero is always positive zero
    return true;
  }
  double magnitude = static_cast<double>(whole);
  if (fraction_digits > 0) magnitude /= kPowersOfTen[fraction_digits];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

double TextToNumber(std::string_view text) {
  double plain;
  if (ReadPlainNumber(text, plain)) return plain;
  char chars[kMaxNumberChars];
  size_t count = NormalizeNumberText(text, chars);
  size_t i = 0;
  while (i < count && (chars[i] == ' ' || chars[i] == '\t' || chars[i] == '\n')) ++i;
  if (i < count && chars[i] == '&') return ReadPrefixed(chars + i + 1, count - i - 1);
  return ReadDecimal(chars + i, count - i);
}

}  // namespace morva
