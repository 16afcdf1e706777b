#include "app/run_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "support/asked_prompt.h"
#include "support/gra_file.h"
#include "support/map_environment.h"
#include "support/recording_runner.h"
#include "support/snapshot_console.h"
#include "text/error.h"

namespace morva {
namespace {

// The GRA file of one line command drawn with pen 1.
std::string Gra(const std::string& line_command) {
  return GraHeader() + "A,4,0,20,0,0,\r\n" + line_command + "\r\n" + GraTrailer();
}

class RunProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { files.files["SAMPLE.V5"] = "L 1000 2000 3000 4000 0 1\r\n"; }
  int Run(const std::string& argument, const std::string& preview_path = "") {
    Platform platform{console, files, environment, runner};
    ProgramOptions options;
    options.plot_file = argument;
    options.preview_path = preview_path;
    return RunProgram(state, platform, options);
  }
  std::vector<int> AskedPrompts() const {
    std::vector<int> asked;
    for (const TextScreen& shown : console.line_waits) asked.push_back(AskedPrompt(shown));
    return asked;
  }

  ProgramState state;
  SnapshotConsole console;
  MemoryFileSystem files;
  MapEnvironment environment;
  RecordingRunner runner{console};
};

TEST_F(RunProgramTest, OnePassFromTheCommandLineToGra2) {
  for (int i = 0; i < 8; ++i) console.inner.TypeLine("");  // prompt 2, defaults of 3 to 10
  console.inner.PressKey("n");
  console.inner.PressKey(" ");
  console.inner.PressKey(" ");
  EXPECT_EQ(Run("  SAMPLE.V5 "), 0);
  EXPECT_EQ(AskedPrompts(), (std::vector<int>{2, 3, 4, 6, 7, 8, 9, 10}));
  EXPECT_EQ(files.files["SAMPLE.GRA"], Gra("L,4,1000,2000,3000,4000,"));
  EXPECT_EQ(runner.commands,
            (std::vector<std::string>{"GRA2 'SAMPLE.GRA' -f -C", "GRA2 'SAMPLE.GRA' -C"}));
  EXPECT_TRUE(ScreenIsClear(console.Screen()));
  EXPECT_GE(console.inner.final_updates, 1);
  EXPECT_EQ(files.open_files, 0);
  EXPECT_EQ(console.inner.KeysLeft(), 0u);
}

TEST_F(RunProgramTest, MarginRerunWritesTheSameFileAgainWithoutAsking) {
  console.inner.TypeLine("SAMPLE.V5");
  console.inner.TypeLine("");
  for (int i = 0; i < 7; ++i) console.inner.TypeLine("");
  console.inner.PressKey("Y");
  console.inner.TypeLine("10");
  console.inner.TypeLine("-5");
  console.inner.PressKey("n");
  console.inner.PressKey(" ");
  console.inner.PressKey(" ");
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(AskedPrompts(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 9, 10}));
  // The fresh start screen shows the first pass's values while prompt 9 is asked again.
  EXPECT_EQ(console.line_waits[9].TextAt(4, 57, 9), "SAMPLE.V5");
  EXPECT_EQ(console.line_waits[9].TextAt(5, 57, 10), "SAMPLE.GRA");
  // The only key waits are the margin question (twice) and the two key boxes.
  EXPECT_EQ(console.key_waits.size(), 4u);
  EXPECT_EQ(files.files["SAMPLE.GRA"], Gra("L,4,950,2100,2950,4100,"));
  EXPECT_EQ(runner.commands.size(), 2u);
}

// The picture goes through the file system; the first run makes it new,
// and a margin re-run replaces the picture of its own earlier run.
TEST_F(RunProgramTest, PreviewPictureIsWrittenWhenAskedAndRewrittenByTheMarginRerun) {
  for (int i = 0; i < 8; ++i) console.inner.TypeLine("");
  console.inner.PressKey("y");  // the margins again
  console.inner.TypeLine("");
  console.inner.TypeLine("");
  console.inner.PressKey("n");
  console.inner.PressKey(" ");
  console.inner.PressKey(" ");
  EXPECT_EQ(Run("SAMPLE.V5", "P.png"), 0);
  EXPECT_EQ(files.files["P.png"].substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(files.open_files, 0);
}

TEST_F(RunProgramTest, AnExistingPreviewPictureIsNeverReplaced) {
  files.files["P.png"] = "keep me";
  for (int i = 0; i < 8; ++i) console.inner.TypeLine("");
  try {
    Run("SAMPLE.V5", "P.png");
    ADD_FAILURE() << "an existing picture was replaced";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), kPathAccessError);
  }
  EXPECT_EQ(files.files["P.png"], "keep me");
}

TEST_F(RunProgramTest, AnUntrappedErrorLeavesNoFileOpen) {
  files.failing_opens["SAMPLE.GRA"] = kWriteProtected;  // absent to the check, refused at creation
  for (int i = 0; i < 8; ++i) console.inner.TypeLine("");
  try {
    Run("SAMPLE.V5");
    ADD_FAILURE() << "no error";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), kWriteProtected);
  }
  EXPECT_TRUE(runner.commands.empty());
  EXPECT_EQ(files.open_files, 0);
}

}  // namespace
}  // namespace morva
