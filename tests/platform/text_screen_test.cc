// The text screen model: where printed characters land, wrapping,
// scrolling, double-byte characters and colours.
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

// Screen columns of a Shift-JIS text (byte length = column count).
int Columns(const std::string& sjis) { return static_cast<int>(sjis.size()); }

struct Expected {
  int row;
  int column;
  // A null pointer marks an unused entry; cells a case leaves out are zero-filled and so end up
  // null.
  const char* utf8;  // text of the cells from there on
};

struct PrintCase {
  const char* name;
  int row;
  int column;
  const char* utf8;
  bool newline;
  Expected cells[3];
  // The column may be 81: after column 80 is filled the cursor waits there, and the wrap happens
  // only when the next character is printed.
  CursorPosition cursor;
};

// Wrapping is traced by "ABCDEFGHIJ" from column 75: A to F fill columns 75 to 80, G to J take
// columns 1 to 4 of row 2, and the cursor ends at column 5. A newline after a full row moves down
// once, not once for the wrap and once more for itself. A double-byte character at column 80 would
// need column 81, so that cell stays blank and the character starts the next row.
TEST(TextScreen, PrintPlacesCharacters) {
  // clang-format off
  const PrintCase cases[] = {
      {"plain text", 3, 5, "abc", false, {{3, 4, " abc "}}, {3, 8}},
      {"newline goes to next row start", 3, 5, "abc", true, {{3, 5, "abc"}}, {4, 1}},
      {"wraps past column 80", 1, 75, "ABCDEFGHIJ", false, {{1, 75, "ABCDEF"}, {2, 1, "GHIJ "}}, {2, 5}},
      {"a full last column then a newline moves one row", 1, 71, "0123456789", true,
       {{1, 71, "0123456789"}, {2, 1, " "}}, {2, 1}},
      {"double-byte takes two columns", 5, 1, "あいx", false, {{5, 1, "あいx "}}, {5, 6}},
      {"double-byte never straddles two rows", 1, 80, "あ", false, {{1, 80, " "}, {2, 1, "あ "}}, {2, 3}},
      {"double-byte fits exactly into the last two columns", 1, 79, "あ", false,
       {{1, 79, "あ"}, {2, 1, " "}}, {1, 81}},
  };
  // clang-format on
  for (const PrintCase& c : cases) {
    TextScreen screen;
    screen.MoveCursor(c.row, c.column);
    screen.Print(Sjis(c.utf8), c.newline);
    for (const Expected& e : c.cells) {
      if (e.utf8 == nullptr) continue;
      // Compared in Shift-JIS, where the byte length gives the number of columns to read back.
      const std::string want = Sjis(e.utf8);
      EXPECT_EQ(screen.TextAt(e.row, e.column, Columns(want)), want) << c.name << " row " << e.row;
    }
    EXPECT_EQ(screen.Cursor(), c.cursor) << c.name;
  }
}

// 0x82 starts a double-byte character, but no second byte follows. It takes column 2 alone, column
// 3 stays blank and the cursor stops there.
TEST(TextScreen, LoneLeadByteAtTheEndIsOneCell) {
  TextScreen screen;
  screen.Print("a\x82", false);
  EXPECT_EQ(screen.TextAt(1, 1, 3), "a\x82 ");
  EXPECT_EQ(screen.Cursor(), (CursorPosition{1, 3}));
}

TEST(TextScreen, ScrollsUpPastTheLastRow) {
  TextScreen screen;
  screen.MoveCursor(1, 1);
  screen.Print("top", true);
  screen.Print("second", true);
  screen.MoveCursor(25, 1);
  // The newline on row 25 has no row to move to, so all rows shift up by one: "top" is lost,
  // "second" reaches row 1, "bottom" row 24, and the cursor stays on row 25.
  screen.Print("bottom", true);
  EXPECT_EQ(screen.RowText(1).substr(0, 6), "second");
  EXPECT_EQ(screen.RowText(24).substr(0, 6), "bottom");
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(screen.Cursor(), (CursorPosition{25, 1}));
  EXPECT_EQ(screen.ScrollCount(), 1u);

  // Wrapping on the last row scrolls as well.
  screen.MoveCursor(25, 79);
  // x and y fill columns 79 and 80, and z forces the wrap. The scroll carries "xy" to row 24 and
  // "bottom" on to row 23, then z lands at the start of row 25.
  screen.Print("xyz", false);
  EXPECT_EQ(screen.TextAt(24, 79, 2), "xy");
  EXPECT_EQ(screen.TextAt(25, 1, 2), "z ");
  EXPECT_EQ(screen.RowText(23).substr(0, 6), "bottom");
}

// The two characters start out in columns 1-2 and 3-4. Printing a double-byte character at column
// 2 takes the second half of one and the first half of the other, so columns 1 and 4 must both
// turn blank.
TEST(TextScreen, OverwritingHalfADoubleByteCharacterBlanksTheOtherHalf) {
  struct Case {
    const char* name;
    int column;
    const char* utf8;
    const char* row_start;
  };
  // clang-format off
  const Case cases[] = {
      {"over the second half", 2, "x", " xい"},
      {"over the first half", 3, "y", "あy "},
      {"double-byte over two halves", 2, "う", " う "},
  };
  // clang-format on
  for (const Case& c : cases) {
    TextScreen screen;
    screen.Print(Sjis("あい"), false);
    screen.MoveCursor(1, c.column);
    screen.Print(Sjis(c.utf8), false);
    EXPECT_EQ(screen.TextAt(1, 1, 4), Sjis(c.row_start)) << c.name;
    // Whatever was overwritten, the halves must stay paired: a continuation cell has a wide cell
    // on its left, and a wide cell has a continuation on its right.
    for (int column = 1; column <= 4; ++column) {
      const TextCell& cell = screen.Cell(1, column);
      EXPECT_FALSE(cell.continuation && !screen.Cell(1, column - 1).wide)
          << c.name << " column " << column;
      EXPECT_FALSE(cell.wide && !screen.Cell(1, column + 1).continuation)
          << c.name << " column " << column;
    }
  }
}

TEST(TextScreen, ColoursAndClear) {
  TextScreen screen;
  screen.SetColor(11);
  screen.MoveCursor(1, 2);
  screen.Print("ab", false);
  screen.SetColor(29);
  // Both cells of a double-byte character take the colour, here columns 4 and 5.
  screen.Print(Sjis("あ"), false);
  EXPECT_EQ(screen.CellColor(1, 1), 0);
  EXPECT_EQ(screen.CellColor(1, 2), 11);
  EXPECT_EQ(screen.CellColor(1, 3), 11);
  EXPECT_EQ(screen.CellColor(1, 4), 29);
  EXPECT_EQ(screen.CellColor(1, 5), 29);

  // Clearing blanks the cells, sets their colour to 0 and sends the cursor home, but keeps the
  // current drawing colour.
  screen.Clear();
  EXPECT_EQ(screen.Color(), 29);
  EXPECT_EQ(screen.Cursor(), (CursorPosition{1, 1}));
  EXPECT_EQ(screen.RowText(1), std::string(80, ' '));
  EXPECT_EQ(screen.CellColor(1, 4), 0);
  EXPECT_TRUE(IsClearCell(screen.Cell(1, 4)));

  // A reverse-video blank hides the graphics behind it; a plain one does not.
  screen.SetColor(15);
  // The cursor is home after the clear, so the two blanks land in columns 1 and 2.
  screen.Print(" ", false);
  screen.SetColor(7);
  screen.Print(" ", false);
  EXPECT_FALSE(IsClearCell(screen.Cell(1, 1)));
  EXPECT_TRUE(IsClearCell(screen.Cell(1, 2)));
}

TEST(TextScreen, OutOfRangePositionsAndColoursAreError5) {
  struct Case {
    int row, column, color;
  };
  // Valid rows are 1 to 25, columns 1 to 80 and colours 0 to 31. Each case breaks one limit only,
  // so the error comes from the call under test. Column 81 is refused here although printing can
  // leave the cursor there.
  const Case cases[] = {{0, 1, 0}, {26, 1, 0}, {1, 0, 0}, {1, 81, 0}, {1, 1, -1}, {1, 1, 32}};
  for (const Case& c : cases) {
    TextScreen screen;
    try {
      screen.MoveCursor(c.row, c.column);
      screen.SetColor(c.color);
      ADD_FAILURE() << c.row << "," << c.column << " colour " << c.color;
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), 5);
    }
  }
}

}  // namespace
}  // namespace morva
