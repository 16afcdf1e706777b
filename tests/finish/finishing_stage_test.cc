#include "finish/finishing_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finish_test_helpers.h"

namespace morva {
namespace {

class FinishingStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadPromptTextsAndDefaults(state);
    state.InputFile = state.SettingsTable[1] = "PLOT.V5";
    state.OutputFile = state.SettingsTable[2] = "PLOT.GRA";
    state.SettingsTable[9] = "12.5";
    state.SettingsTable[10] = "-3";
    state.TopOffset = 125;
    state.LeftOffset = -30;
  }
  ProgramState state;
  SnapshotConsole console;
  RecordingRunner runner{console};
};

TEST_F(FinishingStageTest, NoRunsGra2TwiceAndEndsOnAClearedScreen) {
  console.inner.PressKey("n");
  console.inner.PressKey("\r");
  console.inner.PressKey("\r");
  EXPECT_EQ(RunFinishingStage(state, console, runner), FinishingResult::kEndProgram);
  EXPECT_EQ(runner.commands, (std::vector<std::string>{"GRA2 'PLOT.GRA' -f -C", "GRA2 'PLOT.GRA' -C"}));
  EXPECT_EQ(runner.ran_on_clear_screen, (std::vector<bool>{true, true}));
  EXPECT_TRUE(ScreenIsClear(console.Screen()));
  EXPECT_EQ(console.inner.KeysLeft(), 0u);
}

TEST_F(FinishingStageTest, YesAsksOnlyTheMarginsOnAFreshStartScreen) {
  console.inner.Plane().SetDot(10, 10, 5);  // the preview of the last run
  console.inner.PressKey("y");
  console.inner.TypeLine("");    // prompt 9 keeps 12.5
  console.inner.TypeLine("4000");  // prompt 10 refused
  console.inner.TypeLine("7");
  EXPECT_EQ(RunFinishingStage(state, console, runner), FinishingResult::kConvertAgain);
  EXPECT_TRUE(runner.commands.empty());
  EXPECT_EQ(console.clears, 1);
  EXPECT_EQ(console.inner.Plane().Dot(10, 10), 0);
  std::vector<int> asked;
  for (const TextScreen& shown : console.line_waits) asked.push_back(AskedPrompt(shown));
  EXPECT_EQ(asked, (std::vector<int>{9, 10, 10}));
  // The start screen shows the previous pass's values while prompt 9 is asked.
  EXPECT_EQ(console.line_waits[0].TextAt(4, 57, 7), "PLOT.V5");
  EXPECT_EQ(console.line_waits[0].TextAt(5, 57, 8), "PLOT.GRA");
  EXPECT_EQ(state.TopOffset, 125);
  EXPECT_EQ(state.LeftOffset, 70);
  EXPECT_EQ(console.inner.KeysLeft(), 0u);
}

}  // namespace
}  // namespace morva
