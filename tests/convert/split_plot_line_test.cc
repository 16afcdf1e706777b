// Splitting a plot-file line into RecordTokens: single spaces, the decimal
// rule, the untouched last token, and the entries that earlier lines left.
#include "convert/split_plot_line.h"

#include <gtest/gtest.h>

#include "support/convert_fixture.h"

namespace morva {
namespace {

Lines FirstTokens(const ProgramState& state, size_t count) {
  const std::vector<std::string>& tokens = state.Carried.RecordTokens;
  return Lines(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(count));
}

TEST(SplitPlotLine, TokensAndLastIndex) {
  struct Case {
    const char* name;
    std::string line;
    Lines tokens;  // entries 0 to the last
  } cases[] = {
      {"empty line", "", {""}},
      {"decimals cut, the last token kept",
       "L 100.9 -0.5 .5 4000 0 1.0",
       {"L", "100", "-0", "", "4000", "0", "1.0"}},
      {"a trailing space gives an empty last token",
       "L 1 2 3 4 0 1 ",
       {"L", "1", "2", "3", "4", "0", "1", ""}},
      {"two spaces give an empty token", "L  2", {"L", "", "2"}},
      {"a leading space gives an empty kind", " L 1", {"", "L", "1"}},
      {"a TAB is no separator", "L\t1 2", {"L\t1", "2"}},
      {"text records keep their decimals", "K 12.5 3.25 0041", {"K", "12.5", "3.25", "0041"}},
      {"a kind cut to K makes the rest keep decimals", "K.5 12.5 1.5", {"K", "12.5", "1.5"}},
      {"a single token keeps its decimals", "L.5", {"L.5"}},
      {"only the first point counts", "L 1.2.3 4", {"L", "1", "4"}},
      // The byte after a lead byte is part of its character, so this "."
      // is no decimal point.
      {"a point inside a double-byte character", "L \x81. 1", {"L", "\x81.", "1"}},
      // Long tokens, with signs, points and control bytes beyond the first
      // eight bytes of a token.
      {"long tokens",
       "B -123456789.5 +1234567-8.9.1 12345678\x01\x1F 9 12345678901234.5 x\ty.z",
       {"B", "-123456789", "+1234567-8", "12345678\x01\x1F", "9", "12345678901234", "x\ty.z"}},
      {"long text-record tokens",
       "K -1234567.89 00000000.5 1",
       {"K", "-1234567.89", "00000000.5", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramState state;
    SplitPlotLine(state, c.line);
    EXPECT_EQ(state.Carried.LastTokenIndex, static_cast<int16_t>(c.tokens.size() - 1));
    EXPECT_EQ(FirstTokens(state, c.tokens.size()), c.tokens);
    // Into views of the line: the same tokens, RecordTokens untouched.
    ProgramState viewed;
    std::vector<std::string_view> views(kRecordTokenSlots);
    SplitPlotLine(viewed, views, c.line);
    EXPECT_EQ(viewed.Carried.LastTokenIndex, state.Carried.LastTokenIndex);
    EXPECT_EQ(Lines(views.begin(), views.begin() + static_cast<std::ptrdiff_t>(c.tokens.size())),
              c.tokens);
    EXPECT_EQ(viewed.Carried.RecordTokens, ProgramState().Carried.RecordTokens);
  }
}

TEST(SplitPlotLine, EntriesBeyondTheLineKeepEarlierValues) {
  ProgramState state;
  SplitPlotLine(state, "L 1 2 3 4 0 1");
  SplitPlotLine(state, "C 7");
  EXPECT_EQ(state.Carried.LastTokenIndex, 1);
  EXPECT_EQ(FirstTokens(state, 7), (Lines{"C", "7", "2", "3", "4", "0", "1"}));
}

TEST(SplitPlotLine, AtMost2001Tokens) {
  ProgramState state;
  std::string line = "B";
  for (int k = 1; k <= 2000; ++k) line += " " + std::to_string(k);
  SplitPlotLine(state, line);
  EXPECT_EQ(state.Carried.LastTokenIndex, 2000);
  EXPECT_EQ(state.Carried.RecordTokens[2000], "2000");
  try {
    SplitPlotLine(state, line + " 2001");
    FAIL() << "no error";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), kIndexOutOfRange);
  }
}

}  // namespace
}  // namespace morva
