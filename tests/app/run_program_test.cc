#include "app/run_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "convert/convert_plot_file.h"
#include "fakes/memory_file_system.h"
#include "plane/png_file.h"
#include "platform/preview_screen.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "state/program_state.h"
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
  ExitStatus Run(const std::string& argument, const std::string& preview_path = "") {
    Platform platform{console, files, environment, runner, nullptr};
    ProgramOptions options;
    options.plot_file = FileName::FromSjis(argument);
    options.preview_path = FileName::FromSjis(preview_path);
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
  EXPECT_EQ(Run("  SAMPLE.V5 "), ExitStatus::kSuccess);
  EXPECT_EQ(AskedPrompts(), (std::vector<int>{2, 3, 4, 6, 7, 8, 9, 10}));
  EXPECT_EQ(files.files["SAMPLE.GRA"], Gra("L,4,1000,2000,3000,4000,"));
  EXPECT_EQ(runner.commands,
            (std::vector<std::string>{"GRA2 'SAMPLE.GRA' -f -C", "GRA2 'SAMPLE.GRA' -C"}));
  EXPECT_TRUE(ScreenIsClear(console.Screen()));
  EXPECT_GE(console.inner.final_updates, 1);
  EXPECT_EQ(files.open_files, 0);
  EXPECT_EQ(console.inner.KeysLeft(), 0u);
}

// 波〜 (U+301C) and 波～ (U+FF5E) are one Shift-JIS text but two files: the
// dialogue replaces exactly the file it asked about, whatever was typed
// after the question (a refused 波～.G at the colour prompt), and GRA2 gets
// that file's bytes, quoted once.
TEST_F(RunProgramTest, TheConfirmedGraFileIsTheOneReplacedAndHandedToGra2) {
  const std::string wave = "\xE6\xB3\xA2\xE3\x80\x9C";   // 波〜
  const std::string tilde = "\xE6\xB3\xA2\xEF\xBD\x9E";  // 波～
  files.files[wave + ".V5"] = "L 1000 2000 3000 4000 0 1\r\n";
  files.files[wave + ".GRA"] = "old";
  files.files[tilde + ".GRA"] = "never named";
  console.inner.TypeHostLine(wave);
  console.inner.TypeLine("");                // the default GRA file, 波〜.GRA
  console.inner.PressKey("y");               // replace it
  console.inner.TypeHostLine(tilde + ".G");  // refused at the colour prompt
  console.inner.TypeLine("1");
  for (int i = 0; i < 6; ++i) console.inner.TypeLine("");
  console.inner.PressKey("n");
  console.inner.PressKey(" ");
  console.inner.PressKey(" ");
  EXPECT_EQ(Run(""), ExitStatus::kSuccess);
  EXPECT_EQ(AskedPrompts(), (std::vector<int>{1, 2, 3, 3, 4, 6, 7, 8, 9, 10}));
  EXPECT_EQ(files.files[wave + ".GRA"], Gra("L,4,1000,2000,3000,4000,"));
  EXPECT_EQ(files.files[tilde + ".GRA"], "never named");
  EXPECT_EQ(runner.commands, (std::vector<std::string>{"GRA2 '" + wave + ".GRA' -f -C",
                                                       "GRA2 '" + wave + ".GRA' -C"}));
}

// A plot file found in another letter case is converted and handed to GRA2
// by the name it was found as.
TEST_F(RunProgramTest, ANameFoundByLetterCaseIsTheOneHandedToGra2) {
  files.letter_case_fallback = true;
  files.files["Chart.gra"] = "old";
  files.files["SAMPLE.V5"] = "L 1000 2000 3000 4000 0 1\r\n";
  console.inner.TypeLine("CHART");
  console.inner.PressKey("y");
  for (int i = 0; i < 8; ++i) console.inner.TypeLine("");
  console.inner.PressKey("n");
  console.inner.PressKey(" ");
  console.inner.PressKey(" ");
  EXPECT_EQ(Run("SAMPLE.V5"), ExitStatus::kSuccess);
  EXPECT_EQ(files.files["Chart.gra"], Gra("L,4,1000,2000,3000,4000,"));
  EXPECT_EQ(files.files.count("CHART.GRA"), 0u);
  EXPECT_EQ(runner.commands[0], "GRA2 'Chart.gra' -f -C");
  EXPECT_EQ(state.WrittenFile.Sjis(), "Chart.gra");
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
  EXPECT_EQ(Run(""), ExitStatus::kSuccess);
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
  EXPECT_EQ(Run("SAMPLE.V5", "P.png"), ExitStatus::kSuccess);
  EXPECT_EQ(files.files["P.png"].substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(files.open_files, 0);
}

// A plot file of many pieces: the dialogue's preview is drawn in layers as
// the pieces join, showing as it goes, and ends as the page drawn one line
// after the other.
TEST_F(RunProgramTest, ThePreviewOfAFileOfManyPiecesIsTheOneByOnePage) {
  std::string plot;
  for (int i = 0; plot.size() < 600 * 1024; ++i) {
    plot += "L " + std::to_string(i * 37 % 30000) + " " + std::to_string(i * 91 % 30000) + " " +
            std::to_string(i * 53 % 30000) + " 15000 " + std::to_string(i / 500 % 5) + " " +
            std::to_string(1 + i / 700 % 7) + "\r\n";
  }
  files.files["BIG.V5"] = plot;
  MemoryFileSystem one_by_one;
  one_by_one.files["BIG.V5"] = plot;
  ProgramState expected_state;
  LoadPromptTextsAndDefaults(expected_state);
  expected_state.InputFile = FileName::FromSjis("BIG.V5");
  expected_state.OutputFile = FileName::FromSjis("BIG.GRA");
  PlaneScreen page;
  SetUpPreview(page);
  PlaneDrawing drawing(page);
  ConvertPlotFile(expected_state, one_by_one, drawing);
  WritePreviewPng(page.Plane(), ProgramOptions().preview_scale, one_by_one,
                  FileName::FromSjis("P.png"), WriteMode::kCreateNew);

  for (int i = 0; i < 8; ++i) console.inner.TypeLine("");
  console.inner.PressKey("n");
  console.inner.PressKey(" ");
  console.inner.PressKey(" ");
  EXPECT_EQ(Run("BIG.V5", "P.png"), ExitStatus::kSuccess);
  EXPECT_TRUE(files.files["BIG.GRA"] == one_by_one.files["BIG.GRA"]);
  EXPECT_TRUE(files.files["P.png"] == one_by_one.files["P.png"]);
  EXPECT_GT(console.inner.updates - console.inner.final_updates, 1);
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
