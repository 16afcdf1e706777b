/*
 * Checks what LoadPromptTextsAndDefaults puts into a fresh ProgramState: the width and bytes of
 * the prompt texts, and the tables a run starts from.
 */
#include "state/program_state.h"

#include <gtest/gtest.h>

namespace morva {
namespace {

TEST(ProgramState, EveryPromptIsFiftyFiveColumnsWide) {
  ProgramState state;
  LoadPromptTextsAndDefaults(state);
  for (int n = 1; n <= kPromptCount; ++n) {
    // A Shift-JIS character takes as many columns as it has bytes.
    EXPECT_EQ(state.PromptTexts[n].size(), 55u) << "prompt " << n;
    EXPECT_EQ(state.PromptTexts[n].front(), ' ');
    EXPECT_EQ(state.PromptTexts[n].substr(state.PromptTexts[n].size() - 2), ": ");
  }
}

TEST(ProgramState, PromptBytesArePinned) {
  ProgramState state;
  LoadPromptTextsAndDefaults(state);
  // " CANDY5(4)  " then full-width V5 in Shift-JIS.
  EXPECT_EQ(state.PromptTexts[1].substr(0, 16), " CANDY5(4)  \x82\x75\x82\x54");
  // Prompt 3 begins with katakana "カラー": 0x8398 0x8389 0x815B.
  EXPECT_EQ(state.PromptTexts[3].substr(0, 7), " \x83\x4A\x83\x89\x81\x5B");
  // Both labels come out at five bytes: a one-character name is padded with a space on each side,
  // a two-character name fills the field.
  EXPECT_EQ(PenLabel(1), " \x8D\x95 :");
  EXPECT_EQ(PenLabel(6), "\x90\x85\x90\x46:");
}

TEST(ProgramState, Defaults) {
  ProgramState state;
  LoadPromptTextsAndDefaults(state);
  // The array starts at 0 and the table at 1, so setting 5 is settings[4], "20".
  const char* settings[] = {"", "", "1", "1", "20", "0", "2", "0", "0", "0"};
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(state.SettingsTable[n], settings[n - 1]);
  // Indexed by pen number directly: pens 0 and 8 to 10 stay empty.
  const char* widths[] = {"", "20", "30", "40", "60", "80", "100", "120", "", "", ""};
  const char* colors[] = {"", "0", "1", "4", "5", "2", "3", "6", "", "", ""};
  for (int pen = 0; pen <= 10; ++pen) {
    EXPECT_EQ(state.PenWidthTable[pen], widths[pen]);
    EXPECT_EQ(state.PenScreenColor[pen], colors[pen]);
  }
  EXPECT_EQ(state.Carried.RecordTokens.size(), 2001u);
}

}  // namespace
}  // namespace morva
