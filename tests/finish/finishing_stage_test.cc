/*
 * Runs HandOverToGra2 on a screen full of text with two scripted key presses, then checks the
 * commands, the screens and the keys left. The runner notes each command and whether the screen
 * was clear when it ran, while the console keeps a copy of the screen at each key wait. The copies
 * are needed because both key boxes are gone by the end.
 */
#include "finish/finishing_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expected_screen.h"
#include "support/recording_runner.h"
#include "support/snapshot_console.h"

namespace morva {
namespace {

class FinishingStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadPromptTextsAndDefaults(state);
    state.InputFile = "PLOT.V5";
    state.OutputFile = "PLOT.GRA";
    state.SettingsTable[1] = "PLOT.V5";
    state.SettingsTable[2] = "PLOT.GRA";
    state.SettingsTable[9] = "12.5";
    state.SettingsTable[10] = "-3";
    state.TopOffset = 125;
    state.LeftOffset = -30;
  }
  ProgramState state;
  SnapshotConsole console;
  // Built on console, so console must stay declared before it.
  RecordingRunner runner{console};
};

TEST_F(FinishingStageTest, RunsGra2TwiceFromAClearedScreenAndEndsOnOne) {
  // What the run left on the screen: text in every row.
  console.SetTextColor(13);
  for (int row = 1; row <= kScreenRows; ++row) {
    console.MoveCursor(row, 1);
    console.PrintText(std::string(kScreenColumns - 1, '#'));
  }
  // One return for each key box; KeysLeft at 0 later shows both were used.
  console.inner.PressKey("\r");
  console.inner.PressKey("\r");
  HandOverToGra2(state, console, runner);
  EXPECT_EQ(runner.commands,
            (std::vector<std::string>{"GRA2 'PLOT.GRA' -f -C", "GRA2 'PLOT.GRA' -C"}));
  EXPECT_EQ(runner.ran_on_clear_screen, (std::vector<bool>{true, true}));
  ASSERT_EQ(console.key_waits.size(), 2u);
  EXPECT_TRUE(ScreenMatches(console.key_waits[0], "finish/screens/key_box_after_first_gra2.txt"));
  EXPECT_TRUE(ScreenMatches(console.key_waits[1], "finish/screens/key_box_after_second_gra2.txt"));
  EXPECT_TRUE(ScreenIsClear(console.Screen()));
  EXPECT_EQ(console.inner.KeysLeft(), 0u);
}

}  // namespace
}  // namespace morva
