// TextToNumber: every form of number text, the full-width forms, the limits
// of the double range and the type characters.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "support/error_number_of.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// Runs tables of text through TextToNumber and compares the double, or the error number where
// reading must fail. Tables of readable texts go through ExpectAll, which also demands that no
// error is raised and that a zero is positive. Failing texts are looped over separately: 6 for a
// value that is too large, 2 for a bad character code and 13 for a type character that does not
// suit its number.
struct Case {
  std::string text;
  double expected;
};

// The array is taken by reference so that N is deduced and each table needs no count.
template <size_t N>
void ExpectAll(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    double value = 0;
    // An ASSERT leaves only this helper, so the rest of the table is skipped but the calling test
    // goes on.
    ASSERT_EQ(ErrorNumberOf([&] { value = TextToNumber(c.text); }), 0) << c.text;
    EXPECT_EQ(value, c.expected) << "text: \"" << c.text << "\"";
    // -0.0 == 0.0 holds, so the comparison above would let a negative zero pass; the sign bit has
    // to be looked at separately.
    if (value == 0) {
      EXPECT_FALSE(std::signbit(value)) << "negative zero from \"" << c.text << "\"";
    }
  }
}

// Blanks, tabs and line ends are skipped even between digits, and the first character that cannot
// continue the number ends it. The text with a NUL inside is built with its length, 5, as it would
// otherwise stop at "12".
TEST(TextToNumberTest, DecimalForms) {
  // clang-format off
  const Case cases[] = {
      {"", 0},          {" 12", 12},      {"1 2", 12},      {"12abc", 12},  {"1,5", 1},
      {"-.5", -0.5},    {"+7", 7},        {"5E2", 500},     {"1D-2", 0.01}, {"5e2", 500},
      {"1d+2", 100},    {"0500", 500},    {"-250", -250},   {"12.7", 12.7}, {"5.", 5},
      {"1.2.3", 1.2},   {"1 . 5", 1.5},   {"- 5", -5},      {"1 E 2", 100}, {"\t\n 7", 7},
      {"\r7", 7},       {"7\r8", 78},     {"--5", 0},       {"abc", 0},     {".", 0},
      {"-", 0},         {"E5", 0},        {"0.1", 0.1},     {"1E-2", 0.01}, {".5E1", 5},
      {std::string("12\0" "34", 5), 12},  {"12#34", 12},    {"1+2", 1},     {"0012.50", 12.5},
  };
  // clang-format on
  ExpectAll(cases);
}

// A dangling exponent drops the whole number, not just the exponent: "-2.5Ex" gives 0, not -2.5.
TEST(TextToNumberTest, ExponentWithoutDigitsGivesZero) {
  const Case cases[] = {{"5E", 0}, {"5E+", 0}, {"5 e -", 0}, {"5D", 0}, {"-2.5Ex", 0}, {"5E%", 0}};
  ExpectAll(cases);
}

TEST(TextToNumberTest, NegativeZeroIsPositive) {
  const Case cases[] = {{"-0", 0}, {"-0.000", 0}, {"-0E5", 0}, {"-1E-400", 0}, {"-.", 0}};
  ExpectAll(cases);
}

TEST(TextToNumberTest, NearestDouble) {
  // clang-format off
  const Case cases[] = {
      // Exactly between 2^53 and 2^53 + 2: the even one.
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740993.0000000000001", 9007199254740994.0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"0.30000000000000004", 0.30000000000000004},
      {"2.2250738585072014E-308", DBL_MIN},
      {"1.7976931348623157D308", DBL_MAX},
      {"1" + std::string(200, '0') + "E-200", 1.0},
      {"0." + std::string(200, '0') + "1E201", 1.0},
  };
  // clang-format on
  ExpectAll(cases);
}

// Results below the smallest normal double become 0, even 2E-308, which a subnormal could hold.
// The exponents of twenty digits do not fit a 64-bit integer, so they must not wrap round, and a
// zero mantissa stays 0 whatever its exponent.
TEST(TextToNumberTest, DoubleRange) {
  const Case below_normal[] = {{"1E-400", 0},
                               {"4.9E-324", 0},
                               {"2E-308", 0},
                               {"0E99999999999", 0},
                               {"1E-99999999999999999999", 0}};
  ExpectAll(below_normal);
  for (const char* text : {"1E400", "1.8E308", "-1E309", "1E99999999999999999999"}) {
    EXPECT_EQ(ErrorNumberOf([&] { TextToNumber(text); }), 6) << text;
  }
}

// Values from &H8000 to &HFFFF are read as signed 16-bit: &HFCFC is 64764 - 65536 = -772. Larger
// ones stay positive up to &HFFFFFFFF, and beyond that the result is 0. Leading zeros do not count
// towards the size.
TEST(TextToNumberTest, PrefixForms) {
  // clang-format off
  const Case cases[] = {
      {"&HFFFF", -1},     {"&hfcfc", -772},        {"&H10000", 65536},     {"&H", 0},
      {"&H 1F", 0},       {"&O17", 15},            {"&17", 15},            {"&o777", 511},
      {"&H7FFF", 32767},  {"&H8000", -32768},      {"&HFFFFFFFF", 4294967295.0},
      {"&H100000000", 0}, {"&H0000000000FF", 255}, {"&", 0},               {"&8", 0},
      {"&O", 0},          {"  &H1F", 31},          {"&H1FG", 31},          {"& H1F", 0},
      {"\r&H10", 0},      {"-&H10", 0},            {"&H1,2", 1},
  };
  // clang-format on
  ExpectAll(cases);
}

// Both forms number a 94 by 94 table from 256. &K takes decimal row and cell, so &K1601 is 256 +
// 15 * 94 + 0 = 1666; &J takes the same pair in hex, each 0x20 higher, so &J3021 is equal.
TEST(TextToNumberTest, CharacterCodes) {
  // clang-format off
  const Case cases[] = {
      {"&K1601", 1666}, {"&J3021", 1666}, {"&j2422", 539}, {"&J2121", 256},
      {"&J7E7E", 9091}, {"&K9494", 9091}, {"&K0101", 256}, {"&J3021XYZ", 1666},
  };
  // clang-format on
  ExpectAll(cases);
  // Each pair must be complete and in range, 21 to 7E for &J and 01 to 94 for &K; blanks are not
  // skipped inside the four digits.
  for (const char* text : {"&J30G1", "&J3020", "&J7F21", "&J302", "&J", "&K9501", "&K0001",
                           "&K0100", "&K16A1", "&K160", "&J30 21", "&J30,21"}) {
    EXPECT_EQ(ErrorNumberOf([&] { TextToNumber(text); }), 2) << text;
  }
}

TEST(TextToNumberTest, TypeCharacters) {
  const Case cases[] = {{"12#", 12},   {"12!", 12},   {"12%", 12},       {"12&", 12},
                        {"1.5#", 1.5}, {"1.5!", 1.5}, {"32767%", 32767}, {"70000&", 70000},
                        {"12 %", 12},  {"1E2#", 100}, {"%", 0}};
  ExpectAll(cases);
  // After % or & a point or exponent is refused even when the value is whole, as in "5.%" and
  // "1E2%". "-32768%" fails as well, though "-32768" fits 16 bits.
  for (const char* text : {"1.5%", "1E2%", "32768%", "-32768%", "1.5&", "1E2&", "5.%", "1.5 %"}) {
    EXPECT_EQ(ErrorNumberOf([&] { TextToNumber(text); }), 13) << text;
  }
}

// Some literals are split, as in "\x81\x40" "2", because a hex escape would otherwise take the
// following digit into itself.
TEST(TextToNumberTest, FullWidthForms) {
  // clang-format off
  const Case cases[] = {
      {"\x82\x50\x82\x51", 12},                          // full-width 1 2
      {"\x81\x7C\x82\x54", -5},                          // - 5
      {"\x81\x7B\x82\x54", 5},                           // + 5
      {"\x82\x50\x81\x44\x82\x54", 1.5},                 // 1 . 5
      {"1\x81\x40" "2", 12},                             // full-width blank inside
      {"\x81\x40\x81\x40" "7", 7},                       // and in front
      {"1\x82\x85" "2", 100},                            // small e
      {"1\x82\x63" "2", 100},                            // capital D
      {"\x81\x95\x82\x67\x82\x50\x82\x65", 31},          // & H 1 F
      {"\x81\x95\x82\x88" "ff", 255},                    // & small h
      {"1\x81\x43" "5", 1},                              // full-width comma ends the number
      {"12\x88\x9F" "3", 12},                            // any other double-byte character too
      {"12\xB1" "3", 12},                                // and a half-width katakana
      {"12\x81", 12},                                    // and a lead byte at the end
      {"\x82\x50\x82\x51\x81\x93", 12},                  // full-width % type character
      {"\x81\x95\x82\x6A" "3021", 3002},                 // & K
  };
  // clang-format on
  ExpectAll(cases);
  EXPECT_EQ(ErrorNumberOf([] { TextToNumber("1.5\x81\x93"); }), 13);
}

// The limit cuts the text before it is read: in the first case the 5 is character 256, leaving 1
// and 254 zeros. The "&H" counts too, so 253 zeros push the F out and 252 keep it.
TEST(TextToNumberTest, ReadsAtMost255Characters) {
  // clang-format off
  const Case cases[] = {
      {"1" + std::string(254, '0') + "5", 1e254},
      {std::string(255, ' ') + "7", 0},
      {std::string(254, ' ') + "7", 7},
      // A full-width character counts as one character, not two bytes.
      {std::string(254, ' ') + "\x82\x57", 8},
      {"&H" + std::string(253, '0') + "F", 0},
      {"&H" + std::string(252, '0') + "F", 15},
  };
  // clang-format on
  ExpectAll(cases);
  // Cut to "1E-" by the limit: an exponent without digits gives 0.
  EXPECT_EQ(TextToNumber(std::string(252, ' ') + "1E-5"), 0.0);
}

}  // namespace
}  // namespace morva
