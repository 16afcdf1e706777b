#include "app/plot_file_argument.h"

#include <gtest/gtest.h>

namespace morva {
namespace {

TEST(PlotFileFromArgument, TrimsBlanksAndKeepsTheRestWhole) {
  struct Case {
    const char* argument;
    const char* plot_file;
  };
  // clang-format off
  const Case cases[] = {
      {"PLOT.V5", "PLOT.V5"},
      {"   plot.v5  ", "plot.v5"},                  // letter case kept
      {"\x81\x40 PLOT \x81\x40", "PLOT"},           // full-width blanks too
      {"my plot.V5", "my plot.V5"},                 // one quoted shell word
      {" A B ", "A B"},
      {"\x95\x5C.V5", "\x95\x5C.V5"},               // 0x5C as a second byte
      {"", ""},
      {"  \x81\x40 ", ""},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(PlotFileFromArgument(c.argument), c.plot_file) << c.argument;
}

}  // namespace
}  // namespace morva
