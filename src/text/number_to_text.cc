// NumberToText: a double as the original BASIC printed it: "-" or a blank,
// 16 significant digits with an exact half in the 17th digit rounding up,
// trailing zeros dropped, plain form or "D" exponent form. The digits come
// from the exact decimal expansion, never from a half-even rounding.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

constexpr int kSignificantDigits = 16;
// Digits asked of to_chars first; enough to tell the 17th digit in all but
// rare cases, which then take the exact expansion.
constexpr int kProbeDigits = 40;
// Every double's exact decimal expansion has at most 767 significant digits.
constexpr int kExactDigits = 768;

// The significant digits of a magnitude: value = digits x 10^exponent.
struct DecimalDigits {
  char digits[kSignificantDigits];
  int count = 0;
  int exponent = 0;
};

// Writes `precision` + 1 significant digits of magnitude in scientific form;
// returns the decimal exponent of the first digit and leaves the digits,
// without the point, in digits_out.
int ScientificDigits(double magnitude, int precision, char* buffer, size_t size, char* digits_out) {
  std::to_chars_result result =
      std::to_chars(buffer, buffer + size, magnitude, std::chars_format::scientific, precision);
  const char* p = buffer;
  digits_out[0] = *p++;
  if (precision > 0) ++p;  // the point
  for (int k = 1; k <= precision; ++k) digits_out[k] = *p++;
  ++p;  // 'e'
  int exponent = 0;
  std::from_chars(*p == '+' ? p + 1 : p, result.ptr, exponent);
  return exponent;
}

// The 16 correctly rounded significant digits (half up), trailing zeros
// dropped, of a finite positive magnitude.
DecimalDigits RoundedDigits(double magnitude) {
  // The first 17 digits of the exact expansion, truncated, decide the
  // rounding. A rounded expansion of 41 digits gives them unless a carry
  // could have run into them, which leaves digits 18 to 41 all zero.
  char buffer[kExactDigits + 16];
  char digits[kExactDigits + 1];
  int exponent = ScientificDigits(magnitude, kProbeDigits, buffer, sizeof buffer, digits);
  bool ambiguous = true;
  for (int k = kSignificantDigits + 1; k <= kProbeDigits; ++k) {
    if (digits[k] != '0') {
      ambiguous = false;
      break;
    }
  }
  if (ambiguous) exponent = ScientificDigits(magnitude, kExactDigits - 1, buffer, sizeof buffer, digits);

  DecimalDigits out;
  for (int k = 0; k < kSignificantDigits; ++k) out.digits[k] = digits[k];
  if (digits[kSignificantDigits] >= '5') {
    int k = kSignificantDigits - 1;
    while (k >= 0 && out.digits[k] == '9') out.digits[k--] = '0';
    if (k >= 0) {
      ++out.digits[k];
    } else {
      out.digits[0] = '1';
      ++exponent;
    }
  }
  int count = kSignificantDigits;
  while (count > 1 && out.digits[count - 1] == '0') --count;
  out.count = count;
  out.exponent = exponent - (count - 1);
  return out;
}

void AppendZeros(std::string& out, int count) { out.append(static_cast<size_t>(count), '0'); }

// The text of a finite magnitude, without the sign character.
void AppendMagnitude(std::string& out, double magnitude) {
  // Whole numbers below 10^16 have at most 16 digits: exact, plain form.
  if (magnitude < 1e16 && magnitude == std::floor(magnitude)) {
    char buffer[24];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(magnitude));
    out.append(buffer, result.ptr);
    return;
  }
  DecimalDigits d = RoundedDigits(magnitude);
  const int n = d.count;
  const int e = d.exponent;
  if (std::abs(e) <= kSignificantDigits && n + e <= kSignificantDigits) {
    if (n + e <= 0) {
      out += '.';
      AppendZeros(out, -(n + e));
      out.append(d.digits, static_cast<size_t>(n));
    } else if (e >= 0) {
      out.append(d.digits, static_cast<size_t>(n));
      AppendZeros(out, e);
    } else {
      out.append(d.digits, static_cast<size_t>(n + e));
      out += '.';
      out.append(d.digits + n + e, static_cast<size_t>(-e));
    }
    return;
  }
  out += d.digits[0];
  if (n > 1) {
    out += '.';
    out.append(d.digits + 1, static_cast<size_t>(n - 1));
  }
  int power = e + n - 1;
  out += 'D';
  out += power < 0 ? '-' : '+';
  if (std::abs(power) < 10) out += '0';
  char buffer[8];
  std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(power));
  out.append(buffer, result.ptr);
}

}  // namespace

void AppendNumberToText(std::string& out, double value) {
  // Arithmetic that leaves the double range is an overflow; it must never
  // reach a GRA file as text.
  if (!std::isfinite(value)) RaiseError(kOverflow, "NumberToText");
  out += value < 0 ? '-' : ' ';
  if (value == 0) {
    out += '0';
    return;
  }
  AppendMagnitude(out, std::fabs(value));
}

std::string NumberToText(double value) {
  std::string text;
  AppendNumberToText(text, value);
  return text;
}

}  // namespace morva
