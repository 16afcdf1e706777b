// The in-memory console: ReadLine's echo and backspace, the scripted keys,
// and the screen operations reaching both the text and the graphics plane.
#include "fakes/memory_console.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/line_editor.h"
#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

// The text is compared as Shift-JIS, so the columns checked equal the converted size: "う    "
// covers six, two for the character and four for the blanks.
struct Shown {
  int row;
  int column;
  const char* utf8;  // the cells from there on, one byte per column
};

struct ReadCase {
  const char* name;
  CursorPosition start;
  std::vector<const char*> keys;  // UTF-8 characters, "\b", "\r", escape sequences
  const char* answer;
  std::vector<Shown> shown;
  CursorPosition cursor;  // after the return
  int bells;
};

// The row-crossing cases fix where backspace lands. From (1,80) a double-byte character does not
// fit the last column and is echoed at (2,1); backspace must blank both cells there and go back to
// column 80, so "b" lands at (1,80) and the cursor rests at 81, one past the edge. From (25,79)
// the third character scrolls the screen, so the line then starts on row 24 and two backspaces end
// at (24,80).
TEST(MemoryConsole, ReadLineEchoesAndEdits) {
  // clang-format off
  const ReadCase cases[] = {
      {"echo at the cursor", {4, 57}, {"a", "b", "\r"}, "ab", {{4, 56, " ab "}}, {4, 59}, 0},
      {"backspace removes a double-byte character and its echo", {4, 57},
       {"a", "あ", "\b", "b", "\r"}, "ab", {{4, 57, "ab  "}}, {4, 59}, 0},
      {"backspace over both bytes then more", {4, 57}, {"あ", "い", "\b", "\b", "う", "\r"}, "う",
       {{4, 57, "う    "}}, {4, 59}, 0},
      {"backspace on an empty line rings", {4, 57}, {"\b", "x", "\r"}, "x", {{4, 57, "x"}}, {4, 58}, 1},
      {"function keys and control characters are refused", {4, 57},
       {"\x1b[A", "\t", "a", "\x1b", "\r"}, "a", {{4, 57, "a  "}}, {4, 58}, 3},
      {"backspace across a wrapped echo", {1, 79}, {"a", "b", "c", "\b", "\b", "\r"}, "a",
       {{1, 79, "a "}, {2, 1, " "}}, {1, 80}, 0},
      {"backspace over a double-byte character moved to the next row", {1, 80},
       {"あ", "\b", "b", "\r"}, "b", {{1, 80, "b"}, {2, 1, "  "}}, {1, 81}, 0},
      {"backspace after the echo scrolled the screen", {25, 79}, {"a", "b", "c", "\b", "\b", "\r"}, "a",
       {{24, 79, "a "}, {25, 1, " "}}, {24, 80}, 0},
  };
  // clang-format on
  for (const ReadCase& c : cases) {
    MemoryConsole console;
    console.SetTextColor(7);
    console.Screen().PlaceCursor(c.start);
    // One call is one key, so a refused escape sequence rings once, not once per byte.
    for (const char* key : c.keys) console.PressKey(Sjis(key));
    EXPECT_EQ(console.ReadLine(), Sjis(c.answer)) << c.name;
    for (const Shown& s : c.shown) {
      const std::string want = Sjis(s.utf8);
      EXPECT_EQ(console.Screen().TextAt(s.row, s.column, static_cast<int>(want.size())), want)
          << c.name << " row " << s.row;
    }
    EXPECT_EQ(console.Screen().Cursor(), c.cursor) << c.name;
    EXPECT_EQ(console.bells, c.bells) << c.name;
  }
}

TEST(MemoryConsole, EchoIsInTheCurrentColour) {
  MemoryConsole console;
  console.MoveCursor(5, 57);
  console.SetTextColor(7);
  console.TypeLine(Sjis("Aあ"));
  EXPECT_EQ(console.ReadLine(), Sjis("Aあ"));
  // "A" takes one column and "あ" two, so 57 to 59 carry the colour and 60 keeps 0.
  for (int column = 57; column <= 59; ++column) EXPECT_EQ(console.Screen().CellColor(5, column), 7);
  EXPECT_EQ(console.Screen().CellColor(5, 60), 0);
}

TEST(MemoryConsole, LineStopsAtItsLongestLength) {
  MemoryConsole console;
  // The three surplus characters are refused with a bell each, and the return still ends the line.
  console.TypeLine(std::string(kMaxLineBytes + 3, 'x'));
  EXPECT_EQ(console.ReadLine(), std::string(kMaxLineBytes, 'x'));
  EXPECT_EQ(console.bells, 3);
}

TEST(MemoryConsole, KeysComeFromTheScriptAndRunningOutIsError62) {
  MemoryConsole console;
  console.PressKey("y");
  console.PressKey(Sjis("あ"));
  EXPECT_EQ(console.PollKey(), "y");
  EXPECT_EQ(console.WaitKey(), Sjis("あ"));
  // With no keys left PollKey gives an empty string, where WaitKey throws.
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(console.Screen().RowText(1), std::string(80, ' '));  // keys are not echoed

  struct Case {
    const char* routine;
    std::string (*read)(MemoryConsole&);
  };
  // clang-format off
  const Case cases[] = {
      {"WaitKey", [](MemoryConsole& c) { return c.WaitKey(); }},
      {"ReadLine", [](MemoryConsole& c) { return c.ReadLine(); }},
  };
  // clang-format on
  for (const Case& c : cases) {
    MemoryConsole empty;
    empty.PressKey("a");  // a line without its return runs out too
    try {
      c.read(empty);
      // The queued key satisfies the first WaitKey, so it takes a second call to run out; ReadLine
      // uses up the key and fails within its first call, still wanting a return.
      if (std::string(c.routine) == "WaitKey") c.read(empty);
      ADD_FAILURE() << c.routine << " returned";
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), 62);
      EXPECT_EQ(error.routine(), c.routine);
    }
  }
}

TEST(MemoryConsole, ClearAndColourReachTheGraphicsPlane) {
  MemoryConsole console;
  console.Plane().SetDot(300, 10, 4);
  // The graphics plane takes 5, the low three bits of 29 (24 + 5), while the text side keeps 29
  // even through the clear.
  console.SetTextColor(29);
  EXPECT_EQ(console.Plane().DrawColor(), 5);
  console.PrintLine("text");
  console.ClearScreen();
  EXPECT_EQ(console.Plane().Dot(300, 10), 0);
  EXPECT_EQ(console.Screen().RowText(1), std::string(80, ' '));
  EXPECT_EQ(console.Screen().Color(), 29);
}

}  // namespace
}  // namespace morva
