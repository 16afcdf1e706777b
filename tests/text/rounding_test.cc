// RoundToInteger (half to even, 16-bit range) and FloorValue.
#include <gtest/gtest.h>

#include <limits>

#include "support/error_number_of.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// Two roundings with different limits are checked here: RoundToInteger gives a 16-bit whole number
// or raises error 6, while FloorValue keeps a double and has no such range.
TEST(RoundToIntegerTest, NearestHalfToEven) {
  struct Case {
    double value;
    int expected;
  };
  // clang-format off
  const Case cases[] = {
      {2.5, 2},          {3.5, 4},       {-2.5, -2},        {-1.5, -2},      {0.5, 0},
      {-0.5, 0},         {1.5, 2},       {2.4, 2},          {2.6, 3},        {-2.6, -3},
      {32767.4, 32767},  {-32768.5, -32768}, {32766.5, 32766}, {-32767.5, -32768},
      {0.49999999999999994, 0},  // adding 0.5 and flooring would give 1
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(RoundToInteger(c.value), c.expected) << c.value;
}

// The range applies after rounding: 32767.5 is a tie that goes to the even 32768 and overflows,
// whereas -32768.5 goes to -32768 and still fits. -32768.6 rounds to -32769.
TEST(RoundToIntegerTest, OutsideSixteenBitsIsOverflow) {
  for (double value :
       {32767.5, 32768.0, -32768.6, -32769.0, 1e10, -1e300, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(ErrorNumberOf([&] { RoundToInteger(value); }), 6) << value;
  }
}

// Flooring goes down, not towards zero, so -0.5 gives -1.
TEST(FloorValueTest, LargestWholeNumberNotAbove) {
  struct Case {
    double value;
    double expected;
  };
  const Case cases[] = {{3.99, 3},      {-0.5, -1},         {-3, -3},
                        {1e300, 1e300}, {-40000.5, -40001}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(FloorValue(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace morva
