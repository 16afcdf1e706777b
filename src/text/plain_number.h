// Short cuts for the common plot-file number: a sign and a few ASCII digits,
// with or without one decimal point. They give exactly what the full number
// rules give for such texts and say "not mine" for anything else, so the
// callers fall back to the full rules there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morva {

// Texts of at most this many digits have a whole part below 2^53: every
// value, and every sum with a 16-bit offset, is an exact double.
constexpr size_t kMaxPlainDigits = 15;

// [+-] then 1 to 15 digits and nothing else: sets value and returns true.
inline bool ReadPlainInteger(std::string_view text, int64_t& value) {
  const char* p = text.data();
  const char* end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }
  const size_t digits = static_cast<size_t>(end - p);
  if (digits == 0 || digits > kMaxPlainDigits) return false;
  int64_t whole = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit > 9) return false;
    whole = whole * 10 + digit;
  }
  value = negative ? -whole : whole;
  return true;
}

// [+-] then digits with at most one ".", at least one digit and at most 15,
// nothing else: sets the digits as a whole number and the count of digits
// after the point, and returns true. The value is whole / 10^fraction_digits.
inline bool ReadPlainDecimal(std::string_view text, bool& negative, int64_t& whole,
                             int& fraction_digits) {
  const char* p = text.data();
  const char* end = p + text.size();
  negative = false;
  if (p != end && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }
  if (static_cast<size_t>(end - p) > kMaxPlainDigits + 1) return false;
  whole = 0;
  fraction_digits = 0;
  const char* point = nullptr;
  size_t digits = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit <= 9) {
      whole = whole * 10 + digit;
      ++digits;
    } else if (*p == '.' && point == nullptr) {
      point = p;
    } else {
      return false;
    }
  }
  if (digits == 0 || digits > kMaxPlainDigits) return false;
  if (point != nullptr) fraction_digits = static_cast<int>(end - point - 1);
  return true;
}

// Room for any int64_t in decimal with its sign.
constexpr size_t kWholeNumberChars = 20;

namespace plain_number_detail {

// "00" to "99", two bytes each.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The digits of magnitude, written backward so that no length is needed
// first; returns where they begin.
template <typename Unsigned>
inline char* WriteMagnitudeBackward(char* end, Unsigned magnitude) {
  char* p = end;
  while (magnitude >= 100) {
    const unsigned pair = static_cast<unsigned>(magnitude % 100) * 2;
    magnitude /= 100;
    *--p = kDigitPairs[pair + 1];
    *--p = kDigitPairs[pair];
  }
  if (magnitude >= 10) {
    const unsigned pair = static_cast<unsigned>(magnitude) * 2;
    *--p = kDigitPairs[pair + 1];
    *--p = kDigitPairs[pair];
  } else {
    *--p = static_cast<char>('0' + magnitude);
  }
  return p;
}

}  // namespace plain_number_detail

// Writes value in decimal (a "-" in front when negative, no blank) so that
// it ends just before `end`, and returns where it begins; the
// kWholeNumberChars bytes before `end` must be free.
inline char* WriteWholeNumberBackward(char* end, int64_t value) {
  uint64_t magnitude = static_cast<uint64_t>(value);
  if (value < 0) magnitude = 0 - magnitude;
  char* begin =
      magnitude <= 0xFFFFFFFFu
          ? plain_number_detail::WriteMagnitudeBackward(end, static_cast<uint32_t>(magnitude))
          : plain_number_detail::WriteMagnitudeBackward(end, magnitude);
  if (value < 0) *--begin = '-';
  return begin;
}

}  // namespace morva
