// NumberToText: a double as text: "-" or a blank, 16 significant digits
// with an exact half in the 17th digit rounding up, trailing zeros dropped,
// plain form or "D" exponent form. The digits come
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
// Precisions asked of to_chars in turn: each gives precision + 1 digits,
// which tell the 17th digit of the exact value unless a carry may have run
// into it; the last gives the exact expansion, as every double's exact
// decimal expansion has at most 767 significant digits.
constexpr int kProbePrecisions[] = {17, 40, 767};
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

// Appends the fraction digits of rest / 2^shift, one per step, until
// digits17 holds 17 significant digits; leading zeros lower the exponent.
// Wide must hold rest x 10.
template <typename Wide>
void AppendFractionDigits(Wide rest, int shift, char* digits17, int count, int& exponent) {
  const Wide mask = (Wide{1} << shift) - 1;
  while (count < kSignificantDigits + 1) {
    rest *= 10;
    char digit = static_cast<char>('0' + static_cast<int>(rest >> shift));
    rest &= mask;
    if (count == 0 && digit == '0') {
      --exponent;
      continue;
    }
    digits17[count++] = digit;
  }
}

// The first 17 digits of the exact decimal expansion of magnitude, cut
// (not rounded), into digits17, and the decimal exponent of the first.
// Magnitudes of M x 2^q with q from -120 to 10 (about 1e-20 to 1e19, the
// values of a drawing) are expanded exactly in integers; false otherwise.
bool BinaryExpansionDigits(double magnitude, char* digits17, int& exponent) {
  int binary_exponent = 0;
  double fraction = std::frexp(magnitude, &binary_exponent);
  uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  int q = binary_exponent - 53;
  if (q > 10 || q < -120) return false;
  using Wide = unsigned __int128;
  const int shift = q < 0 ? -q : 0;
  uint64_t whole = q < 0 ? static_cast<uint64_t>(Wide{mantissa} >> shift) : mantissa << q;

  int count = 0;
  exponent = -1;
  if (whole > 0) {
    char buffer[24] = {};  // to_chars fills it; GCC 12 at -O3 cannot tell
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, whole);
    int length = static_cast<int>(result.ptr - buffer);
    exponent = length - 1;
    for (; count < length && count < kSignificantDigits + 1; ++count)
      digits17[count] = buffer[count];
  }
  if (shift == 0) {
    for (; count < kSignificantDigits + 1; ++count) digits17[count] = '0';
    return true;
  }
  if (shift <= 60) {
    // rest < 2^60, so rest x 10 fits 64 bits.
    uint64_t rest = mantissa & ((uint64_t{1} << shift) - 1);
    AppendFractionDigits<uint64_t>(rest, shift, digits17, count, exponent);
  } else {
    Wide rest = Wide{mantissa} & ((Wide{1} << shift) - 1);
    AppendFractionDigits<Wide>(rest, shift, digits17, count, exponent);
  }
  return true;
}

// The same for any finite positive magnitude, from to_chars: a rounded
// expansion of more digits gives the cut 17 unless a carry may have run
// into them, which leaves every digit after the 17th zero.
int ScientificExpansionDigits(double magnitude, char* digits17) {
  char buffer[kExactDigits + 16];
  char digits[kExactDigits + 1];
  int exponent = 0;
  for (int precision : kProbePrecisions) {
    exponent = ScientificDigits(magnitude, precision, buffer, sizeof buffer, digits);
    bool carry_possible = true;
    for (int k = kSignificantDigits + 1; k <= precision; ++k) {
      if (digits[k] != '0') {
        carry_possible = false;
        break;
      }
    }
    if (!carry_possible) break;
  }
  for (int k = 0; k <= kSignificantDigits; ++k) digits17[k] = digits[k];
  return exponent;
}

// The 16 correctly rounded significant digits (half up), trailing zeros
// dropped, of a finite positive magnitude.
DecimalDigits RoundedDigits(double magnitude) {
  char digits[kSignificantDigits + 1];
  int exponent = 0;
  if (!BinaryExpansionDigits(magnitude, digits, exponent))
    exponent = ScientificExpansionDigits(magnitude, digits);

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
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(magnitude));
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
