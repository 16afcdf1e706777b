// Shared by the finishing tests: the heavy frame characters and the boxes
// as they must appear.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include "platform/text_screen.h"
#include "text/encoding.h"

namespace morva {

// The cast is needed because a braced list refuses the narrowing from int to char. For k = 0x0F
// the bytes are 86 B1.
inline std::string Heavy(int k) { return std::string{'\x86', static_cast<char>(0xA2 + k)}; }
inline std::string HeavyRun(int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += Heavy(0x01);
  return run;
}

// Each row is 26 bytes wide: two for each side and 22 between, filled by 11 double-byte characters
// or by the padded "[ Y or N ]".
inline void ExpectQuestionBox(const TextScreen& screen) {
  EXPECT_EQ(screen.TextAt(19, 1, 26), Heavy(0x0F) + HeavyRun(11) + Heavy(0x13));
  EXPECT_EQ(screen.TextAt(20, 1, 26), Heavy(0x03) + Sjis("マージン再設定しますか") + Heavy(0x03));
  EXPECT_EQ(screen.TextAt(21, 1, 26), Heavy(0x03) + "      [ Y or N ]      " + Heavy(0x03));
  EXPECT_EQ(screen.TextAt(22, 1, 26), Heavy(0x17) + HeavyRun(11) + Heavy(0x1B));
  for (int row = 19; row <= 22; ++row) {
    EXPECT_EQ(screen.CellColor(row, 1), 15) << row;
    EXPECT_EQ(screen.CellColor(row, 26), 15) << row;
    EXPECT_TRUE(IsClearCell(screen.Cell(row, 27))) << row;
  }
}

// The width is 2 + 14 + 2 = 18 bytes. The colour passed in belongs to the box alone: the current
// text colour must be 7 afterwards.
inline void ExpectKeyBox(const TextScreen& screen, int color) {
  EXPECT_EQ(screen.TextAt(20, 1, 18), Heavy(0x0F) + HeavyRun(7) + Heavy(0x13));
  EXPECT_EQ(screen.TextAt(21, 1, 18), Heavy(0x03) + "Hit any key !!" + Heavy(0x03));
  EXPECT_EQ(screen.TextAt(22, 1, 18), Heavy(0x17) + HeavyRun(7) + Heavy(0x1B));
  for (int row = 20; row <= 22; ++row) {
    EXPECT_EQ(screen.CellColor(row, 1), color) << row;
    EXPECT_EQ(screen.CellColor(row, 18), color) << row;
  }
  EXPECT_EQ(screen.Color(), 7);
}

}  // namespace morva
