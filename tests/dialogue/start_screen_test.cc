/*
 * Tests the start screen cell by cell on a console in memory. DrawStartScreen paints the title,
 * the prompts with their values and the pen box from the state. After that, ShowPrompt and
 * ShowValue work on the one prompt that PromptNumber names, so a test sets the number before
 * calling them. Prompt n stands in row n + 3, its text in columns 2 to 56 and its value from
 * column 57.
 */
#include "dialogue/start_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/memory_console.h"
#include "support/expected_screen.h"
#include "text/encoding.h"

namespace morva {
namespace {

// Frame characters are two-byte codes from 0x86A2 on and take two columns each. For example, k =
// 0x0C gives 0xA2 + 0x0C = 0xAE, the corner 0x86AE.
std::string Frame(int k) { return std::string{'\x86', static_cast<char>(0xA2 + k)}; }
// The count is in characters, so a run of 8 fills 16 columns.
std::string FrameRun(int k, int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += Frame(k);
  return run;
}

class StartScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadPromptTextsAndDefaults(state); }
  const TextScreen& Screen() { return console.Screen(); }

  ProgramState state;
  MemoryConsole console;
};

TEST_F(StartScreenTest, TitleAndCreditLines) {
  DrawStartScreen(state, console);
  // The two kanji take four columns, which makes the title 71 wide. It ends at column 72, and
  // column 73 must be untouched.
  const std::string title =
      "   CANDY5(4) V5(V3) File ---> NGRAPH GRA File " + Sjis("変換") + " Ver 1.00            ";
  EXPECT_EQ(Screen().TextAt(1, 2, 71), title);
  EXPECT_EQ(Screen().TextAt(2, 2, 74),
            std::string(35, ' ') + "2026-12-20 morva project" + std::string(15, ' '));
  for (int row : {1, 2}) {
    EXPECT_TRUE(IsClearCell(Screen().Cell(row, 1))) << row;
    EXPECT_EQ(Screen().CellColor(row, 2), 11) << row;
  }
  EXPECT_EQ(Screen().CellColor(1, 72), 11);
  EXPECT_TRUE(IsClearCell(Screen().Cell(1, 73)));
  EXPECT_EQ(Screen().CellColor(2, 75), 11);
  EXPECT_TRUE(IsClearCell(Screen().Cell(2, 76)));
}

// Every cell of the screen, so a stray write anywhere shows.
TEST_F(StartScreenTest, WholeScreenOfAFirstRun) {
  DrawStartScreen(state, console);
  EXPECT_TRUE(ScreenMatches(Screen(), "dialogue/screens/start_screen.txt"));
}

TEST_F(StartScreenTest, PenBoxIsClosedAtColumn76) {
  DrawStartScreen(state, console);
  // Light frame: corners 0x86AE, 0x86B2, 0x86B6, 0x86BA; lines 0x86A2, 0x86A4.
  EXPECT_EQ(Screen().TextAt(16, 1, 18), Frame(0x0C) + FrameRun(0x00, 8));
  EXPECT_EQ(Screen().TextAt(16, 19, 40), Sjis("色と線幅 [*0.01mm]（線幅モード１の場合）"));
  EXPECT_EQ(Screen().TextAt(16, 59, 16), FrameRun(0x00, 8));
  EXPECT_EQ(Screen().TextAt(16, 75, 2), Frame(0x10));
  EXPECT_EQ(Screen().TextAt(17, 1, 2), Frame(0x02));
  EXPECT_EQ(Screen().TextAt(17, 75, 2), Frame(0x02));
  EXPECT_EQ(Screen().TextAt(18, 1, 2), Frame(0x14));
  EXPECT_EQ(Screen().TextAt(18, 3, 72), FrameRun(0x00, 36));
  EXPECT_EQ(Screen().TextAt(18, 75, 2), Frame(0x18));
  for (int row = 16; row <= 18; ++row) {
    EXPECT_EQ(Screen().CellColor(row, 1), 3) << row;
    EXPECT_EQ(Screen().CellColor(row, 76), 3) << row;
    EXPECT_TRUE(IsClearCell(Screen().Cell(row, 77))) << row;
  }
}

TEST_F(StartScreenTest, PenLabelsInTheirColoursWithTheirWidths) {
  // The widths have one to three digits, so the colour is checked at the end of short and long
  // labels. Only entries 1 to 7 have a label in the box.
  state.PenWidthTable = {"", "1", "22", "333", "4", "55", "6", "999", "", "", ""};
  DrawStartScreen(state, console);
  struct Case {
    int pen;
    int column;
    int color;
  };
  const Case cases[] = {{1, 3, 7},  {2, 13, 1}, {3, 23, 4}, {4, 33, 5},
                        {5, 43, 2}, {6, 53, 3}, {7, 63, 6}};
  for (const Case& c : cases) {
    const std::string& width = state.PenWidthTable[c.pen];
    // The label itself takes five columns. For pen 7 that gives 63 + 5 + 3 - 1 = 70 as the last
    // column.
    const int length = 5 + static_cast<int>(width.size());
    EXPECT_EQ(Screen().TextAt(17, c.column, length), PenLabel(c.pen) + width) << c.pen;
    EXPECT_EQ(Screen().CellColor(17, c.column), c.color) << c.pen;
    EXPECT_EQ(Screen().CellColor(17, c.column + length - 1), c.color) << c.pen;
  }
  // Three digits of pen 7 end at column 70, inside the frame.
  EXPECT_EQ(Screen().CellColor(17, 70), 6);
  // From column 71 on, the blanks and the frame are in the frame's colour 3 again.
  EXPECT_EQ(Screen().CellColor(17, 71), 3);
  EXPECT_EQ(Screen().TextAt(17, 71, 6), "    " + Frame(0x02));
}

TEST_F(StartScreenTest, PromptsAndValues) {
  state.SettingsTable[2] = "OUT.GRA";
  DrawStartScreen(state, console);
  for (int n = 1; n <= kPromptCount; ++n) {
    EXPECT_EQ(Screen().TextAt(n + 3, 2, 55), state.PromptTexts[n]) << n;
    EXPECT_EQ(Screen().CellColor(n + 3, 2), 15) << n;
    EXPECT_EQ(Screen().CellColor(n + 3, 56), 15) << n;
  }
  // Entry 1 is still empty at the first drawing.
  EXPECT_TRUE(IsClearCell(Screen().Cell(4, 57)));
  EXPECT_EQ(Screen().TextAt(5, 57, 8), "OUT.GRA ");
  EXPECT_EQ(Screen().TextAt(6, 57, 2), "1 ");
  EXPECT_EQ(Screen().TextAt(8, 57, 3), "20 ");
  EXPECT_EQ(Screen().CellColor(8, 57), 2);
  // The colour of the values stays set after drawing, so whatever is printed next without a colour
  // of its own would take it.
  EXPECT_EQ(Screen().Color(), 2);
}

// Colour 14 marks the prompt being asked and 15 one at rest. ShowPrompt leaves the cursor in the
// value column with colour 7 set; ShowValue undoes the highlight, writes the value in colour 2 and
// ends at the start of the next row.
TEST_F(StartScreenTest, ShowPromptHighlightsAndPlacesTheCursor) {
  DrawStartScreen(state, console);
  state.PromptNumber = 5;
  ShowPrompt(state, console);
  EXPECT_EQ(Screen().CellColor(8, 2), 14);
  EXPECT_EQ(Screen().CellColor(8, 56), 14);
  EXPECT_EQ(Screen().CellColor(7, 2), 15);
  EXPECT_EQ(Screen().Cursor(), (CursorPosition{8, 57}));
  EXPECT_EQ(Screen().Color(), 7);
  ShowValue(state, console);
  EXPECT_EQ(Screen().CellColor(8, 2), 15);
  EXPECT_EQ(Screen().CellColor(8, 57), 2);
  EXPECT_EQ(Screen().Cursor(), (CursorPosition{9, 1}));
  EXPECT_EQ(Screen().Color(), 2);
}

// The five blanks follow the new value and do not start at column 57. After "AB" they cover
// columns 59 to 63, so a seven-character value vanishes, but of fourteen characters the eighth and
// later ones remain.
TEST_F(StartScreenTest, ShowValueWipesFiveColumnsOfALongerValue) {
  struct Case {
    const char* before;
    const char* after;
    const char* shown;  // 14 columns from column 57
  };
  // clang-format off
  const Case cases[] = {
      {"ABCDEFG", "AB", "AB            "},
      {"ABCDEFGHIJKLMN", "AB", "AB     HIJKLMN"},
      {"ABCDEFGHIJKLMN", "", "     FGHIJKLMN"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new console for each case keeps leftovers of a longer value out of the next one.
    MemoryConsole fresh;
    DrawStartScreen(state, fresh);
    state.PromptNumber = 3;
    state.SettingsTable[3] = c.before;
    ShowValue(state, fresh);
    state.SettingsTable[3] = c.after;
    ShowValue(state, fresh);
    EXPECT_EQ(fresh.Screen().TextAt(6, 57, 14), c.shown) << c.before << " -> " << c.after;
  }
}

}  // namespace
}  // namespace morva
