#include "dialogue/settings_dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/start_screen.h"
#include "fakes/memory_file_system.h"
#include "support/asked_prompt.h"
#include "support/expected_screen.h"
#include "support/snapshot_console.h"
#include "terminal/line_console.h"
#include "text/encoding.h"
#include "text/visible_text.h"

namespace morva {
namespace {

const std::string kMissingMessage = Sjis(" ファイルが存在しません！[RETURN]ｷｰを押してください ");

class SettingsDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadPromptTextsAndDefaults(state);
    files.files["PLOT.V5"] = "L 0 0 100 100\r\n";
    DrawStartScreen(state, console);
  }
  void Type(std::initializer_list<const char*> lines) {
    for (const char* line : lines) console.inner.TypeLine(line);
  }
  // Empty answers take the defaults of prompts 3 to 10 (width mode 1, so
  // prompt 5 is not asked).
  void TypeDefaultsFromPrompt3() { Type({"", "", "", "", "", "", ""}); }
  std::vector<int> AskedPrompts() const {
    std::vector<int> asked;
    for (const TextScreen& shown : console.line_waits) asked.push_back(AskedPrompt(shown));
    return asked;
  }
  std::string ValueShown(int prompt, int length) const {
    return console.Screen().TextAt(prompt + 3, 57, length);
  }

  ProgramState state;
  SnapshotConsole console;
  MemoryFileSystem files;
};

TEST_F(SettingsDialogueTest, AllTenPromptsSetTheValues) {
  Type({"PLOT", "", "0", "0", "25.0", "1", "3", "2", "12.5", "-3"});
  AskSettings(state, console, files);
  EXPECT_EQ(AskedPrompts(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(state.InputFile, "PLOT.V5");
  EXPECT_EQ(state.BaseName, "PLOT");
  EXPECT_EQ(state.OutputFile, "PLOT.GRA");
  for (int pen = 1; pen <= 7; ++pen) {
    EXPECT_EQ(state.PenScreenColor[pen], "0") << pen;
    EXPECT_EQ(state.PenWidthTable[pen], "25") << pen;
  }
  EXPECT_EQ(state.FontNumberField, "1,");
  EXPECT_EQ(state.KanjiFaceField, "3,");
  EXPECT_EQ(state.FontStyleField, "2,");
  EXPECT_EQ(state.TopOffset, 125);
  EXPECT_EQ(state.LeftOffset, -30);
  EXPECT_EQ(ValueShown(1, 8), "PLOT.V5 ");
  EXPECT_EQ(ValueShown(2, 9), "PLOT.GRA ");
  EXPECT_EQ(ValueShown(5, 5), "25.0 ");  // the answer as typed
  EXPECT_EQ(console.Screen().CellColor(5, 57), 2);
  EXPECT_EQ(console.inner.KeysLeft(), 0u);
  EXPECT_EQ(files.open_files, 0);
}

TEST_F(SettingsDialogueTest, WidthModeOneSkipsTheLineWidth) {
  Type({"PLOT.V5", "OUT"});
  TypeDefaultsFromPrompt3();
  AskSettings(state, console, files);
  EXPECT_EQ(AskedPrompts(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10}));
  EXPECT_EQ(state.OutputFile, "OUT.GRA");
  EXPECT_EQ(ValueShown(5, 3), "20 ");
}

TEST_F(SettingsDialogueTest, RefusedAnswersAreAskedAgainAndStayShown) {
  struct Case {
    int prompt;
    std::vector<const char*> refused;
    const char* accepted;
  };
  // clang-format off
  const Case cases[] = {
      {3, {"2", ""}, "1"},        // the refused 2 is handed in again by an empty answer
      {6, {" 1", "01"}, "4"},
      {9, {"3100", "40000"}, "-3000"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SnapshotConsole fresh;
    ProgramState s;
    LoadPromptTextsAndDefaults(s);
    DrawStartScreen(s, fresh);
    std::vector<int> expected{1, 2};
    fresh.inner.TypeLine("PLOT.V5");
    fresh.inner.TypeLine("");
    for (int prompt : {3, 4, 6, 7, 8, 9, 10}) {
      if (prompt == c.prompt) {
        for (const char* answer : c.refused) {
          fresh.inner.TypeLine(answer);
          expected.push_back(prompt);
        }
        fresh.inner.TypeLine(c.accepted);
      } else {
        fresh.inner.TypeLine("");
      }
      expected.push_back(prompt);
    }
    AskSettings(s, fresh, files);
    std::vector<int> asked;
    for (const TextScreen& shown : fresh.line_waits) asked.push_back(AskedPrompt(shown));
    EXPECT_EQ(asked, expected) << c.prompt;
    // At the second asking the first refused answer stands in the value column.
    const auto first_asking =
        std::find(expected.begin(), expected.end(), c.prompt) - expected.begin();
    const TextScreen& second_asking = fresh.line_waits.at(static_cast<size_t>(first_asking) + 1);
    const std::string refused = c.refused[0];
    EXPECT_EQ(second_asking.TextAt(c.prompt + 3, 57, static_cast<int>(refused.size())), refused)
        << c.prompt;
    EXPECT_EQ(s.SettingsTable[c.prompt], c.accepted) << c.prompt;
  }
}

// The whole screen at the second asking: the refused answer in the value
// column, the prompt highlighted again, nothing else changed.
TEST_F(SettingsDialogueTest, ScreenOfARefusedAnswerAskedAgain) {
  Type({"PLOT.V5", "", "2", "1", "", "", "", "", "", ""});
  AskSettings(state, console, files);
  EXPECT_EQ(console.inner.KeysLeft(), 0u);
  ASSERT_GE(console.line_waits.size(), 4u);
  EXPECT_TRUE(ScreenMatches(console.line_waits[3], "dialogue/screens/colour_mode_asked_again.txt"));
  EXPECT_EQ(console.line_waits[3].Cursor(), (CursorPosition{6, 57}));
}

TEST_F(SettingsDialogueTest, CommandLineNameIsNotAskedFor) {
  state.InputFile = "PLOT";
  Type({""});
  TypeDefaultsFromPrompt3();
  AskSettings(state, console, files);
  EXPECT_EQ(AskedPrompts().front(), 2);
  EXPECT_EQ(state.InputFile, "PLOT.V5");
  EXPECT_EQ(state.OutputFile, "PLOT.GRA");
}

TEST_F(SettingsDialogueTest, MissingPlotFileLeadsBackToPromptOne) {
  state.InputFile = "NONE";
  console.inner.PressKey("\r");
  Type({"PLOT.V5", ""});
  TypeDefaultsFromPrompt3();
  AskSettings(state, console, files);
  ASSERT_EQ(console.key_waits.size(), 1u);
  EXPECT_EQ(console.key_waits[0].TextAt(22, 2, 52), kMissingMessage);
  EXPECT_EQ(console.key_waits[0].CellColor(22, 2), 29);
  // Prompt 1 now asks, the refused name still in its value column, row 22 wiped.
  const TextScreen& asking = console.line_waits.at(0);
  EXPECT_EQ(AskedPrompt(asking), 1);
  EXPECT_EQ(asking.TextAt(4, 57, 7), "NONE.V5");
  EXPECT_EQ(asking.TextAt(22, 2, 52), std::string(52, ' '));
  EXPECT_EQ(state.InputFile, "PLOT.V5");
  EXPECT_EQ(files.open_files, 0);
}

TEST_F(SettingsDialogueTest, OutputNameOfThePlotFileIsAskedAgainWithoutAMessage) {
  Type({"PLOT.V5", "PLOT.V5", "NEW.GRA"});
  TypeDefaultsFromPrompt3();
  AskSettings(state, console, files);
  EXPECT_EQ(AskedPrompts(), (std::vector<int>{1, 2, 2, 3, 4, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(console.key_waits.empty());
  EXPECT_EQ(state.OutputFile, "NEW.GRA");
}

// Another spelling of the plot file, a link to it, the preview picture or
// the settings file: asked again like the plot file's own name, without
// the overwrite question that a Y would answer.
TEST_F(SettingsDialogueTest, OutputNameOfAFileOfTheRunIsAskedAgainWithoutAMessage) {
  const char* names[] = {"plot.V5", ".\\PLOT.V5", "LINK.V5", "P.png", "MORVA.INI"};
  for (const char* name : names) {
    ProgramState fresh;
    LoadPromptTextsAndDefaults(fresh);
    fresh.PreviewFile = "P.png";
    fresh.SettingsFile = "\\MORVA.INI";
    SnapshotConsole screen;
    DrawStartScreen(fresh, screen);
    MemoryFileSystem fs;
    fs.files["PLOT.V5"] = "L 0 0 100 100\r\n";
    fs.files["/MORVA.INI"] = "";
    fs.aliases = {{"plot.V5", "PLOT.V5"},
                  {"./PLOT.V5", "PLOT.V5"},
                  {"LINK.V5", "PLOT.V5"},
                  {"MORVA.INI", "/MORVA.INI"}};
    for (const char* line : {"PLOT.V5", name, "NEW.GRA", "", "", "", "", "", "", ""}) {
      screen.inner.TypeLine(line);
    }
    AskSettings(fresh, screen, fs);
    std::vector<int> asked;
    for (const TextScreen& shown : screen.line_waits) asked.push_back(AskedPrompt(shown));
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 2, 3, 4, 6, 7, 8, 9, 10})) << name;
    EXPECT_TRUE(screen.key_waits.empty()) << name;
    EXPECT_EQ(fresh.OutputFile, "NEW.GRA");
    EXPECT_FALSE(fresh.ReplaceOutputFile);
    EXPECT_EQ(fs.files["PLOT.V5"], "L 0 0 100 100\r\n");
  }
}

TEST_F(SettingsDialogueTest, OverwriteQuestionNLeadsBackToPromptTwo) {
  files.files["PLOT.GRA"] = "old\r\n";
  Type({"PLOT", ""});
  console.inner.PressKey("n");
  Type({""});  // the default PLOT.GRA again
  console.inner.PressKey("y");
  TypeDefaultsFromPrompt3();
  AskSettings(state, console, files);
  EXPECT_EQ(AskedPrompts(), (std::vector<int>{1, 2, 2, 3, 4, 6, 7, 8, 9, 10}));
  EXPECT_EQ(console.key_waits.size(), 2u);
  EXPECT_EQ(state.OutputFile, "PLOT.GRA");
  EXPECT_TRUE(state.ReplaceOutputFile);  // the user agreed
  EXPECT_EQ(files.files["PLOT.GRA"], "old\r\n");
}

TEST_F(SettingsDialogueTest, AskMarginsAsksOnlyNineAndTen) {
  state.SettingsTable[9] = "5";
  state.SettingsTable[10] = "6";
  Type({"", "-1"});
  AskMargins(state, console);
  EXPECT_EQ(AskedPrompts(), (std::vector<int>{9, 10}));
  EXPECT_EQ(state.TopOffset, 50);
  EXPECT_EQ(state.LeftOffset, -10);
}

}  // namespace
}  // namespace morva

namespace morva {
namespace {

// An answer from which characters without a Shift-JIS form were left out
// names no file, even one of the Shift-JIS text that is left: prompt 1
// shows the missing-file message, prompt 2 is asked again.
TEST(SettingsDialogueNames, AnswersThatLostCharactersNameNoFile) {
  ProgramState state;
  LoadPromptTextsAndDefaults(state);
  MemoryFileSystem files;
  files.files["ab.V5"] = "L 0 0 100 100\r\n";
  files.files["PLOT.V5"] = "L 0 0 100 100\r\n";
  std::istringstream in(
      "a\xF0\x9F\x98\x80"
      "b.V5\n"               // prompt 1: "ab.V5" with an emoji left out
      "\n"                   // the key after the missing-file message
      "PLOT\n"               // prompt 1 again
      "c\xF0\x9F\x98\x80\n"  // prompt 2: "c" with an emoji left out
      "OUT\n"                // prompt 2 again
      "\n\n\n\n\n\n\n");
  std::ostringstream out;
  LineConsole console(&in, out, LineForm::kTranscript);
  AskSettings(state, console, files);
  EXPECT_EQ(state.InputFile, "PLOT.V5");
  EXPECT_EQ(state.OutputFile, "OUT.GRA");
  EXPECT_NE(out.str().find(VisibleText(kMissingMessage).substr(1, 20)), std::string::npos)
      << out.str();
  EXPECT_EQ(files.open_files, 0);
}

}  // namespace
}  // namespace morva
