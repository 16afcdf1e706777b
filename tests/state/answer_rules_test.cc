// The answer tests of the ten prompts: file-name completion, choices taken
// byte for byte, the line width and margins through the number rules, the
// values derived on acceptance, and the order of the prompts.
#include "state/answer_rules.h"

#include <gtest/gtest.h>

#include "text/encoding.h"

namespace morva {
namespace {

// Fresh defaults for a test case, so that an answer stored by one row cannot reach the next. Rows
// with an empty answer depend on what is loaded here, such as the line width entry "20".
ProgramState DefaultState() {
  ProgramState state;
  LoadPromptTextsAndDefaults(state);
  return state;
}

// The base name stops at the first dot of the whole name, folder part included: "A.B.V3" gives
// "A", and "..\X.V5" gives an empty one because it starts with a dot. ".V5" is added only where
// the name has no dot.
TEST(AnswerTests, InputFileNameGetsV5AndBaseName) {
  struct Case {
    std::string typed;
    std::string input_file;
    std::string base_name;
  } cases[] = {
      {"", ".V5", ""},
      {"PLOT", "PLOT.V5", "PLOT"},
      {"plot", "plot.V5", "plot"},
      {"A.B.V3", "A.B.V3", "A"},
      {"..\\X.V5", "..\\X.V5", ""},
      {"DIR\\PLOT", "DIR\\PLOT.V5", "DIR\\PLOT"},
      {Sjis("表.V5"), Sjis("表.V5"), Sjis("表")},  // second byte 0x5C is no separator here
  };
  for (const Case& c : cases) {
    ProgramState state = DefaultState();
    state.InputFile = FileName::FromSjis(c.typed);
    CompleteInputFileName(state);
    EXPECT_EQ(state.InputFile.Sjis(), c.input_file) << c.typed;
    EXPECT_EQ(state.BaseName.Sjis(), c.base_name) << c.typed;
    // The table must hold the completed name, not the typed one: "PLOT" is entered as "PLOT.V5".
    EXPECT_EQ(state.SettingsTable[kInputFileEntry], c.input_file) << c.typed;
  }
}

// The name is completed first and compared with the input file afterwards. That order is why an
// empty answer is refused when the input is PLOT.GRA: it becomes "PLOT.GRA", which is the input
// file.
TEST(AnswerTests, OutputFileNameDefaultsToBaseNameWithGra) {
  struct Case {
    std::string input_file;
    std::string base_name;
    std::string typed;
    std::string output_file;
    bool accepted;
  } cases[] = {
      {"PLOT.V5", "PLOT", "", "PLOT.GRA", true},
      {"PLOT.V5", "PLOT", "OUT", "OUT.GRA", true},
      {"PLOT.V5", "PLOT", "OUT.TXT", "OUT.TXT", true},
      {"PLOT.V5", "PLOT", "DIR.X\\OUT", "DIR.X\\OUT", true},  // a dot in a folder part is enough
      {"..\\X.V5", "", "", ".GRA", true},
      {"PLOT.V5", "PLOT", "PLOT.V5", "PLOT.V5", false},  // the input file itself
      {"PLOT.V5", "PLOT", "plot.v5", "plot.v5", true},   // letter case is not compared away
      {"PLOT.GRA", "PLOT", "", "PLOT.GRA", false},       // the default is the input file
  };
  for (const Case& c : cases) {
    ProgramState state = DefaultState();
    // Input file and base name are set by hand because output completion reads both. In a run they
    // must therefore be settled before this step.
    state.InputFile = FileName::FromSjis(c.input_file);
    state.BaseName = FileName::FromSjis(c.base_name);
    state.OutputFile = FileName::FromSjis(c.typed);
    EXPECT_EQ(CompleteOutputFileName(state), c.accepted) << c.typed;
    // A refused name is stored too, both here and in the settings table.
    EXPECT_EQ(state.OutputFile.Sjis(), c.output_file) << c.typed;
    EXPECT_EQ(state.SettingsTable[kOutputFileEntry], c.output_file) << c.typed;
  }
}

// The accepted sets have gaps and differ by prompt: 6 takes "0", "1" and "4" but not "2", while 7
// refuses "0". Since no number is parsed, "00" and " 0" fail although their value is zero.
TEST(AnswerTests, ChoicesCompareByteForByte) {
  struct Case {
    int prompt;
    std::string current;  // SettingsTable entry before the answer
    std::string answer;
    bool accepted;
  } cases[] = {
      {3, "1", "0", true},         {3, "1", "1", true},   {3, "1", "2", false},
      {3, "1", " 0", false},       {3, "1", "0 ", false}, {3, "1", "00", false},
      {3, "1", Sjis("０"), false},                       // a double-byte digit
      {3, "1", "", true},          {3, "2", "", false},  // empty hands in the current value
      {4, "1", "0", true},         {4, "1", "1", true},   {4, "1", "2", false},
      {6, "0", "0", true},         {6, "0", "1", true},   {6, "0", "4", true},
      {6, "0", "2", false},        {6, "0", " 1", false}, {7, "2", "2", true},
      {7, "2", "3", true},         {7, "2", "0", false},  {8, "0", "0", true},
      {8, "0", "3", true},         {8, "0", "4", false},
  };
  for (const Case& c : cases) {
    ProgramState state = DefaultState();
    // An empty answer is tested as if this entry had been typed, so a bad current value is refused
    // as well: prompt 3 holding "2" rejects "".
    state.SettingsTable[c.prompt] = c.current;
    EXPECT_EQ(ApplyAnswer(state, c.prompt, c.answer), c.accepted)
        << c.prompt << " '" << c.answer << "'";
    // Accepted or not, the answer is what the value column shows next.
    EXPECT_EQ(state.SettingsTable[c.prompt], c.answer.empty() ? c.current : c.answer);
  }
}

// One state runs through the whole test because each step checks what the earlier answers left
// behind. Reordering the answers would change the expected values.
TEST(AnswerTests, AcceptedChoicesSetTheirDerivedValues) {
  ProgramState state = DefaultState();
  ASSERT_TRUE(ApplyAnswer(state, kColorMode, "1"));
  EXPECT_EQ(state.PenScreenColor[3], "4");
  EXPECT_FALSE(ApplyAnswer(state, kColorMode, "2"));
  EXPECT_EQ(state.PenScreenColor[3], "4");
  ASSERT_TRUE(ApplyAnswer(state, kColorMode, "0"));
  for (int pen = 1; pen <= 7; ++pen) EXPECT_EQ(state.PenScreenColor[pen], "0") << pen;
  for (int pen : {0, 8, 9, 10}) EXPECT_EQ(state.PenScreenColor[pen], "") << pen;
  // Never undone within a run.
  ASSERT_TRUE(ApplyAnswer(state, kColorMode, "1"));
  EXPECT_EQ(state.PenScreenColor[3], "0");

  ASSERT_TRUE(ApplyAnswer(state, kFontNumber, "4"));
  EXPECT_FALSE(ApplyAnswer(state, kFontNumber, "5"));
  // The derived field is the answer with a comma after it, and the refused "5" must leave the "4,"
  // in place.
  EXPECT_EQ(state.FontNumberField, "4,");
  ASSERT_TRUE(ApplyAnswer(state, kKanjiFace, "3"));
  EXPECT_EQ(state.KanjiFaceField, "3,");
  ASSERT_TRUE(ApplyAnswer(state, kFontStyle, ""));
  EXPECT_EQ(state.FontStyleField, "0,");
}

// The range is 1 to 1000 with both ends included, judged on the parsed number: "&H10" is
// hexadecimal 16 and "1E3" is 1000.
TEST(AnswerTests, LineWidthIsNormalisedAndTestedOnItsValue) {
  struct Case {
    std::string answer;
    bool accepted;
    std::string pen_width;  // PenWidthTable entries 1 to 7 when accepted
  } cases[] = {
      {"1", true, "1"},        {"1000", true, "1000"}, {"020", true, "20"},
      {"12.50", true, "12.5"}, {"25.0", true, "25"},   {" 7", true, "7"},
      {"1E3", true, "1000"},   {"&H10", true, "16"},   {"", true, "20"},
      {"0.5", false, ""},      {"1000.5", false, ""},  {"0", false, ""},
      {"-5", false, ""},       {"abc", false, ""},     {"1D400", false, ""},
      {"1.5%", false, ""},  // a type character the rules refuse
  };
  for (const Case& c : cases) {
    ProgramState state = DefaultState();
    EXPECT_EQ(ApplyAnswer(state, kLineWidth, c.answer), c.accepted) << c.answer;
    // A refused width leaves every pen at its own default.
    for (int pen = 1; pen <= 7; ++pen) {
      EXPECT_EQ(state.PenWidthTable[pen],
                c.accepted ? c.pen_width : DefaultState().PenWidthTable[pen])
          << c.answer << " pen " << pen;
    }
    EXPECT_EQ(state.PenWidthTable[0], "");
    EXPECT_EQ(state.PenWidthTable[8], "");
    // The entry keeps the spelling as typed while the pens get the normalised number: "020" stays
    // "020" here but gives each pen "20".
    EXPECT_EQ(state.SettingsTable[kLineWidth], c.answer.empty() ? "20" : c.answer);
  }
}

TEST(AnswerTests, MarginsBecomeWholeOffsetsInRange) {
  struct Case {
    std::string answer;
    bool accepted;
    int16_t offset;
  } cases[] = {
      {"3000", true, 30000}, {"-3000", true, -30000}, {"3000.04", true, 30000},
      {"3000.06", false, 0}, {"3100", false, 0},      {"40000", false, 0},
      {"-40000", false, 0},  {"1D300", false, 0},     {"1D400", false, 0},
      {"25.5", true, 255},   {"0.25", true, 2},       {"0.75", true, 8},
      {"-0.75", true, -8},   {"abc", true, 0},        {"", true, 120},
  };
  for (int prompt : {kTopMargin, kLeftMargin}) {
    for (const Case& c : cases) {
      ProgramState state = DefaultState();
      state.SettingsTable[prompt] = "12";
      // No row expects 77, so a refused answer that still wrote an offset would show, as would a
      // write to the other margin.
      state.TopOffset = state.LeftOffset = 77;
      EXPECT_EQ(ApplyAnswer(state, prompt, c.answer), c.accepted) << prompt << " " << c.answer;
      const int16_t asked = prompt == kTopMargin ? state.TopOffset : state.LeftOffset;
      const int16_t other = prompt == kTopMargin ? state.LeftOffset : state.TopOffset;
      EXPECT_EQ(asked, c.accepted ? c.offset : 77) << prompt << " " << c.answer;
      EXPECT_EQ(other, 77);
    }
  }
}

// Prompts 1 and 2 are the file names, which have completion functions of their own. Numbers like
// -1 must be turned away before they index the settings table.
TEST(AnswerTests, PromptsOutsideThreeToTenAreRefusedUntouched) {
  for (int prompt : {-1, 0, 1, 2, 11, 1000}) {
    ProgramState state = DefaultState();
    EXPECT_FALSE(ApplyAnswer(state, prompt, "1")) << prompt;
  }
}

// Only the step from prompt 4 depends on the width mode: "0" leads to 5, "1" jumps to 6. After
// prompt 10 the result 0 means that no prompt follows.
TEST(AnswerTests, NextPromptSkipsTheLineWidthInWidthModeOne) {
  struct Case {
    int prompt;
    const char* width_mode;
    int next;
  } cases[] = {
      {1, "1", 2}, {2, "1", 3}, {3, "1", 4}, {4, "0", 5},  {4, "1", 6},
      {5, "0", 6}, {6, "1", 7}, {8, "1", 9}, {9, "1", 10}, {10, "1", 0},
  };
  for (const Case& c : cases) {
    ProgramState state = DefaultState();
    // The mode is read from the table, so its answer must be stored before the next prompt is
    // asked for.
    state.SettingsTable[kWidthMode] = c.width_mode;
    EXPECT_EQ(NextPrompt(state, c.prompt), c.next) << c.prompt;
  }
}

}  // namespace
}  // namespace morva
