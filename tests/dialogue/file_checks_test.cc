/*
 * Tests the two file questions of the dialogue against a file system in memory and a console that
 * keeps a copy of the screen at each key wait. The state carries the names in and the outcome
 * back: CheckInputFile accepts InputFile, or shows a message, waits for a key and empties the
 * name. ConfirmOverwrite puts its question only for an output file it finds, and repeats the wait
 * until Y or N. The keys a case needs are queued before the call.
 */
#include "dialogue/file_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/memory_file_system.h"
#include "support/snapshot_console.h"
#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

// This takes 52 columns, since full-width characters count two and half-width ones one: 1 + 24 + 8
// + 2 + 16 + 1. The checks below therefore look at columns 2 to 53.
const std::string kMissingMessage = Sjis(" ファイルが存在しません！[RETURN]ｷｰを押してください ");
// By the same count this takes 56 columns, 2 to 57.
const std::string kOverwriteQuestion =
    Sjis(" 同一ファイルが存在していますよろしいですか？ [Y or N]  ");

class FileChecksTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadPromptTextsAndDefaults(state); }

  ProgramState state;
  SnapshotConsole console;
  MemoryFileSystem files;
};

TEST_F(FileChecksTest, ExistingPlotFileIsPresentSilently) {
  files.files["PLOT.V5"] = "L 0 0 100 100\r\n";
  state.InputFile = "PLOT.V5";
  EXPECT_EQ(CheckInputFile(state, console, files), InputFileCheck::kPresent);
  EXPECT_EQ(state.InputFile, "PLOT.V5");
  EXPECT_TRUE(console.key_waits.empty());
  EXPECT_TRUE(IsClearCell(console.Screen().Cell(22, 2)));
  // The check opens the file to test it, so a count of 0 shows that it was closed again.
  EXPECT_EQ(files.open_files, 0);
}

TEST_F(FileChecksTest, EmptyPlotFileIsPresent) {
  files.files["EMPTY.V5"] = "";
  state.InputFile = "EMPTY.V5";
  EXPECT_EQ(CheckInputFile(state, console, files), InputFileCheck::kPresent);
}

TEST_F(FileChecksTest, EveryOpenFailureShowsTheMissingMessageUntilAnyKey) {
  struct Case {
    const char* name;
    // Other values go into failing_opens, which makes the open fail with that error code.
    int failure;  // 0: the file is not there at all
  };
  const Case cases[] = {
      {"NONE.V5", 0}, {"DIR\\NONE.V5", kPathNotFound}, {"LOCKED.V5", kPathAccessError}};
  for (const Case& c : cases) {
    SnapshotConsole fresh;
    MemoryFileSystem fs;
    if (c.failure != 0) fs.failing_opens[c.name] = c.failure;
    state.InputFile = c.name;
    // The table entry is set as well, to show that a refusal empties InputFile but leaves the name
    // in the settings table.
    state.SettingsTable[1] = c.name;
    fresh.inner.PressKey("q");  // any key, not only return
    EXPECT_EQ(CheckInputFile(state, fresh, fs), InputFileCheck::kMissing) << c.name;
    // ASSERT is needed because key_waits[0] is read next.
    ASSERT_EQ(fresh.key_waits.size(), 1u) << c.name;
    const TextScreen& shown = fresh.key_waits[0];
    EXPECT_EQ(shown.TextAt(22, 2, 52), kMissingMessage) << c.name;
    EXPECT_EQ(shown.CellColor(22, 2), 29) << c.name;
    EXPECT_EQ(shown.CellColor(22, 53), 29) << c.name;
    EXPECT_TRUE(state.InputFile.empty()) << c.name;
    EXPECT_EQ(state.SettingsTable[1], c.name) << c.name;
    EXPECT_EQ(fresh.inner.KeysLeft(), 0u);
    EXPECT_EQ(fs.open_files, 0);
    EXPECT_EQ(fresh.Screen().TextAt(22, 2, 52), std::string(52, ' '));
    // The wiped cells are left in colour 0 here, but in colour 1 after the overwrite question.
    EXPECT_EQ(fresh.Screen().CellColor(22, 2), 0);
    EXPECT_EQ(fresh.Screen().CellColor(22, 53), 0);
  }
}

// A pipe or device, or the preview picture of the run, is no plot file:
// refused like a missing one.
TEST_F(FileChecksTest, OnlyARegularFileThatIsNoOutputIsAPlotFile) {
  // PIPE.V5 and P.png are refused under their own names, ZERO.V5 and p.PNG through an alias.
  // Comparing only the spelling would let the last two pass.
  const char* names[] = {"PIPE.V5", "ZERO.V5", "P.png", "p.PNG"};
  for (const char* name : names) {
    SnapshotConsole fresh;
    MemoryFileSystem fs;
    fs.files["PIPE.V5"] = "L 0 0 1 1 0 1\r\n";
    fs.files["DEVICE"] = "";
    fs.files["P.png"] = "L 0 0 1 1 0 1\r\n";
    fs.special_files = {"PIPE.V5", "DEVICE"};
    fs.aliases = {{"ZERO.V5", "DEVICE"}, {"p.PNG", "P.png"}};
    state.InputFile = name;
    state.PreviewFile = "P.png";
    fresh.inner.PressKey("\r");
    EXPECT_EQ(CheckInputFile(state, fresh, fs), InputFileCheck::kMissing) << name;
    EXPECT_EQ(fresh.key_waits.size(), 1u) << name;
    EXPECT_EQ(fs.open_files, 0);
  }
}

TEST_F(FileChecksTest, AbsentOutputFileGoesOnWithoutAQuestion) {
  state.OutputFile = "NEW.GRA";
  // An output file that exists but cannot be opened counts as absent, so no question comes.
  files.failing_opens["LOCKED.GRA"] = kPathAccessError;
  EXPECT_EQ(ConfirmOverwrite(state, console, files), OverwriteAnswer::kGoOn);
  state.OutputFile = "LOCKED.GRA";
  EXPECT_EQ(ConfirmOverwrite(state, console, files), OverwriteAnswer::kGoOn);
  EXPECT_TRUE(console.key_waits.empty());
  EXPECT_TRUE(IsClearCell(console.Screen().Cell(22, 2)));
  EXPECT_EQ(files.files.count("NEW.GRA"), 0u);  // not created here
  EXPECT_FALSE(state.ReplaceOutputFile);        // so a file made meanwhile is kept
}

TEST_F(FileChecksTest, ExistingOutputFileAsksUntilYOrN) {
  struct Case {
    // Only the last key is an answer. Those before it, among them a double-byte character, must
    // each lead to one more wait.
    std::vector<const char*> keys;
    OverwriteAnswer answer;
  };
  // clang-format off
  const Case cases[] = {
      {{"Y"}, OverwriteAnswer::kGoOn},
      {{"y"}, OverwriteAnswer::kGoOn},
      {{"N"}, OverwriteAnswer::kAskAgain},
      {{"n"}, OverwriteAnswer::kAskAgain},
      {{"\r", " ", "x", "\x82\xa0", "y"}, OverwriteAnswer::kGoOn},
      {{"\r", "n"}, OverwriteAnswer::kAskAgain},
  };
  // clang-format on
  for (const Case& c : cases) {
    SnapshotConsole fresh;
    MemoryFileSystem fs;
    fs.files["OLD.GRA"] = "keep me\r\n";
    state.OutputFile = "OLD.GRA";
    for (const char* key : c.keys) fresh.inner.PressKey(key);
    EXPECT_EQ(ConfirmOverwrite(state, fresh, fs), c.answer) << c.keys.back();
    // The question stands at every key wait.
    ASSERT_EQ(fresh.key_waits.size(), c.keys.size());
    for (const TextScreen& shown : fresh.key_waits) {
      EXPECT_EQ(shown.TextAt(22, 2, 56), kOverwriteQuestion);
      EXPECT_EQ(shown.CellColor(22, 2), 29);
      EXPECT_EQ(shown.CellColor(22, 57), 29);
    }
    EXPECT_EQ(fresh.Screen().TextAt(22, 2, 56), std::string(56, ' '));
    EXPECT_EQ(fresh.Screen().CellColor(22, 2), 1);
    EXPECT_EQ(fresh.Screen().CellColor(22, 57), 1);
    // Even after Y the old content stands: this step only asks and leaves the writing to later
    // code.
    EXPECT_EQ(fs.files["OLD.GRA"], "keep me\r\n");
    EXPECT_EQ(fs.open_files, 0);
  }
}

}  // namespace
}  // namespace morva
