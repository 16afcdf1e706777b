// NumberToText: 16 significant digits rounded half up from the exact value,
// the plain and the "D" exponent forms, and AppendNumberToText.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "error_number_of.h"
#include "text/text_rules.h"

namespace morva {
namespace {

struct Case {
  double value;
  const char* expected;
};

TEST(NumberToTextTest, Forms) {
  const Case cases[] = {
      {1384, " 1384"},
      {-15, "-15"},
      {0, " 0"},
      {-0.0, " 0"},
      {0.5, " .5"},
      {-0.25, "-.25"},
      {12.5, " 12.5"},
      {0.001, " .001"},
      {1.0 / 3.0, " .3333333333333333"},
      {2.0 / 3.0, " .6666666666666666"},
      {1e15, " 1000000000000000"},
      {1e16, " 1D+16"},
      {-1e16, "-1D+16"},
      {123456789012345678.0, " 1.234567890123457D+17"},
      {1e-16, " .0000000000000001"},
      {1.5e-17, " 1.5D-17"},
      {-1.5e-17, "-1.5D-17"},
      {0.1, " .1"},
      {100, " 100"},
      {12345.678, " 12345.678"},
      {1.25e-10, " .000000000125"},
      {1.2345e-13, " 1.2345D-13"},  // plain would need e = -17
      {1e21, " 1D+21"},
      {1e100, " 1D+100"},
      {9007199254740992.0, " 9007199254740992"},
      {9999999999999998.0, " 9999999999999998"},
      {12345678901234568.0, " 1.234567890123457D+16"},
      {10000000000000002.0, " 1D+16"},
      {12345678901234560.0, " 1.234567890123456D+16"},
      {1e23, " 9.999999999999999D+22"},
      {DBL_MAX, " 1.797693134862316D+308"},
      {DBL_MIN, " 2.225073858507201D-308"},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberToText(c.value), c.expected) << c.value;
}

// Exact halves in the 17th digit round up, where a half-even rounding
// (printf, to_chars with a precision) would round some of them down.
TEST(NumberToTextTest, ExactHalfRoundsUp) {
  const Case cases[] = {
      {1234567890123456.5, " 1234567890123457"},
      {123456789012345.25, " 123456789012345.3"},
      {1403161965763686.5, " 1403161965763687"},
      {2189954703709978.5, " 2189954703709979"},
      {761112382449838.25, " 761112382449838.3"},
      {-1234567890123456.5, "-1234567890123457"},
      {0.5, " .5"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberToText(c.value), c.expected) << c.value;
}

// Sixteen nines and a 17th digit of 5 or more carry into a new first digit.
TEST(NumberToTextTest, RoundingCarriesIntoTheExponent) {
  // 1e-299 is the double 9.9999999999999999190...e-300.
  EXPECT_EQ(NumberToText(1e-299), " 1D-299");
  EXPECT_EQ(NumberToText(-1e-291), "-1D-291");
}

TEST(NumberToTextTest, AppendsToText) {
  std::string out = "L,4,";
  AppendNumberToText(out, -87.5);
  AppendNumberToText(out, 3);
  EXPECT_EQ(out, "L,4,-87.5 3");
}

TEST(NumberToTextTest, NonFiniteIsOverflow) {
  for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(ErrorNumberOf([&] { NumberToText(value); }), 6);
  }
}

// Reading back the text of a number with at most 16 digits gives it again.
TEST(NumberToTextTest, ReadsBack) {
  const double values[] = {1384, -15, 0.5, 12.5, 0.001, 1e16, 1.5e-17, 1e-16, 123.456, -9.75e200};
  for (double value : values) EXPECT_EQ(TextToNumber(NumberToText(value)), value) << value;
}

}  // namespace
}  // namespace morva
