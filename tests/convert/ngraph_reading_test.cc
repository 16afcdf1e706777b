// Which composed GRA lines Ngraph stops reading at. Each verdict was taken
// from ngraph-gtk 6.09 reading a file with the line in it.
#include "convert/ngraph_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace morva {
namespace {

TEST(NgraphReading, StopsAt) {
  const std::string long_field(300, '5');
  struct Case {
    std::string line;
    bool stops;
  };
  // clang-format off
  const Case cases[] = {
      {"A,4,0,20,0,0,", false},
      {"A,4,0,,,0,", true},  // empty fields run together: one value short
      {"A,4,0,20,0,", true},
      {"F,6,0,0,9,9,0,--30,", true},
      {"F,6,0,0,9,9,0,30,", false},
      {"F,6,0,0,9,9,0,-0,", false},
      {"F,6,0,0,9,9,0,+5,", false},
      {"L,4,1000,1000,2000,2000,", false},
      {"L,4,1000,1000,2000,2000", false},  // the last comma is not needed
      {"L,4,1000,1000,2000,", true},
      {"L,4,1.5,1000,2000,2000,", true},
      {"L,4,1E+38,0,1,1,", true},
      {"L,4,0x10,0,1,1,", true},
      {"L,4,1,2,3,-,", true},
      {"L,4, 1 , 2 ,3,4,", false},   // blanks separate like commas
      {"L,4,1,2,3,4,5,6,", false},   // values past the count are not read
      {"M,2,99999999999999999999,1,", false},
      {"L,4," + long_field + ",1,2,3,", true},
      {"L,60,1,2,", true},
      {"C,4,0,0,,0,", true},
      {"C,7,0,0,1,0,1,0,900,", false},
      {"E,0,", false},
      {"E,0", false},
      {"E,", true},
      {"M,-1,", false},
      {"S,-1,A,", false},
      {"S,-1,,,", false},
      {"S,-1,", false},
      {"S,-1", true},
      {"K,-1,\x88\x9f,", false},
      {"%,-1,Graphics end,", false},
      {"", false},
      {"   ", false},
      {" L,4,1,2,3,4,", false},
      {"Q,1,2,", true},
      {",4,1,", true},
      {"a,4,1,2,3,4,", true},
      // A CR, an LF or a NUL ends a line for Ngraph: the rest is a line of
      // its own.
      {"S,-1,\r,", true},
      {"S,-1,\n,", true},
      {std::string("S,-1,\0,", 7), true},
      {"S,-1,A,\r", false},
      {"L,4,1,2,3,4,\r\nL,4,1,2,3,4,", false},
      {"L,4,1,2,\n3,4,", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(NgraphStopsReadingAt(c.line), c.stops) << "line '" << c.line << "'";
  }
}

TEST(NgraphReading, WholeNumberFields) {
  struct Case {
    const char* field;
    bool whole;
  };
  // clang-format off
  const Case cases[] = {
      {"20", true},  {"020", true}, {"-5", true}, {"+5", true}, {"", false},     {"12.5", false},
      {"abc", false}, {"2 0", false}, {"1,5", false}, {"--5", false}, {"-", false}, {"1E+3", false},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(NgraphReadsWholeNumber(c.field), c.whole) << c.field;
}

}  // namespace
}  // namespace morva
