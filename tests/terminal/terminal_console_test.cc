// The terminal console on a pseudo-terminal: its mode and screen switch,
// keys and line editing through the tty, the redraw rate during a
// conversion on a fake clock, the wait on a small terminal, the loan of the terminal to an
// outside command, and the hand-back of the terminal at the end.
#include "terminal/terminal_console.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "support/fake_clock.h"
#include "support/occurrence_count.h"
#include "support/pseudo_terminal.h"
#include "terminal/graphics_choice.h"
#include "text/error.h"

namespace morva {
namespace {

TEST(TerminalConsole, TakesTheTerminalAndGivesItBack) {
  PseudoTerminal pty(80, 25);
  {
    TerminalConsole console(pty.slave(), pty.slave());
    const tcflag_t flags = pty.LocalFlags();
    EXPECT_EQ(flags & (ICANON | ECHO), 0u);
    EXPECT_NE(flags & ISIG, 0u);
    EXPECT_NE(pty.Output().find("\x1b[?1049h"), std::string::npos);

    console.MoveCursor(3, 1);
    console.PrintLine("last words");
  }
  EXPECT_NE(pty.LocalFlags() & (ICANON | ECHO), 0u);
  const std::string output = pty.Output();
  const size_t leave = output.rfind("\x1b[?1049l");
  ASSERT_NE(leave, std::string::npos);
  // The last screen's text stays readable on the main screen.
  EXPECT_NE(output.find("last words", leave), std::string::npos);
}

// What a command prints while it has the terminal stays on the alternate
// screen under what the stages draw afterwards, also when the terminal was
// resized meanwhile; the next ClearScreen draws the whole screen again.
TEST(TerminalConsole, LendsTheScreenToACommandAndDrawsOverWhatItLeft) {
  for (const bool resized : {false, true}) {
    PseudoTerminal pty(80, 25);
    TerminalConsole console(pty.slave(), pty.slave());
    console.MoveCursor(5, 1);
    console.PrintLine("before the command");
    console.ClearScreen();
    console.MoveCursor(1, 1);
    const size_t start = pty.Output().size();
    console.HandOver();
    const tcflag_t flags = pty.LocalFlags();
    EXPECT_EQ(flags & (ICANON | ECHO), ICANON | ECHO);
    std::string output = pty.Output().substr(start);
    EXPECT_NE(output.find("\x1b[2J"), std::string::npos) << "the screen is cleared first";
    EXPECT_EQ(output.find("before the command"), std::string::npos);
    EXPECT_EQ(output.find("\x1b[?1049l"), std::string::npos)
        << "the command runs on the screen shown";
    EXPECT_NE(output.find("\x1b[0m\x1b[2J\x1b[1;1H\x1b[?25h"), std::string::npos)
        << "cleared in the terminal's colours, the cursor home and shown";

    const std::string words = "GRA2: not found\r\n";
    EXPECT_EQ(write(pty.slave(), words.data(), words.size()), static_cast<ssize_t>(words.size()));
    if (resized) {
      pty.Resize(100, 30);
      raise(SIGWINCH);  // the test is not in the terminal's session
    }
    const size_t taken = pty.Output().size();
    console.TakeBack();
    EXPECT_EQ(pty.LocalFlags() & (ICANON | ECHO), 0u);
    console.MoveCursor(21, 1);
    console.PrintLine("Hit any key !!");
    pty.Type(" ");
    console.WaitKey();
    output = pty.Output().substr(taken);
    EXPECT_NE(output.find("\x1b[?25l"), std::string::npos) << "the cursor hides again";
    EXPECT_NE(output.find("Hit any key !!"), std::string::npos);
    EXPECT_EQ(output.find("\x1b[2J"), std::string::npos) << "what the command left stays";

    const size_t boxed = pty.Output().size();
    console.ClearScreen();
    pty.Type(" ");
    console.WaitKey();
    EXPECT_NE(pty.Output().substr(boxed).find("\x1b[2J"), std::string::npos) << "cleared for real";
  }
}

// A kitty picture the command drew stays while the key box waits and goes
// with the next ClearScreen.
TEST(TerminalConsole, ErasesAKittyPictureTheCommandLeftAtTheNextClear) {
  const char* const saved_term = getenv("TERM");
  const std::string term = saved_term ? saved_term : "";
  setenv("TERM", "xterm-kitty", 1);
  {
    PseudoTerminal pty(80, 25);
    TerminalConsole console(pty.slave(), pty.slave());
    console.ClearScreen();
    console.MoveCursor(1, 1);
    console.HandOver();
    console.TakeBack();
    const size_t taken = pty.Output().size();
    console.MoveCursor(21, 1);
    console.PrintLine("Hit any key !!");
    pty.Type(" ");
    console.WaitKey();
    const std::string kitty_erase = "\x1b_Ga=d\x1b\\";
    EXPECT_EQ(pty.Output().substr(taken).find(kitty_erase), std::string::npos);
    const size_t boxed = pty.Output().size();
    console.ClearScreen();
    pty.Type(" ");
    console.WaitKey();
    EXPECT_NE(pty.Output().substr(boxed).find(kitty_erase), std::string::npos);
  }
  if (saved_term) {
    setenv("TERM", term.c_str(), 1);
  } else {
    unsetenv("TERM");
  }
}

TEST(TerminalConsole, ReadsLinesAndKeysFromTheTerminal) {
  PseudoTerminal pty(80, 25);
  TerminalConsole console(pty.slave(), pty.slave());
  console.MoveCursor(4, 57);
  console.SetTextColor(7);
  pty.Type(
      "ab\x7f\x01"
      "\xe3\x81\x82"
      "\r");  // a, b, backspace, Ctrl-A, あ, return
  EXPECT_EQ(console.ReadLine(), "a\x82\xa0");
  EXPECT_EQ(Count(pty.Output(), "\a"), 1) << "Ctrl-A is refused with a bell";

  pty.Type("\x1b[15~y");
  EXPECT_EQ(console.WaitKey(), "\x1b[15~");
  EXPECT_EQ(console.PollKey(), "y");
  EXPECT_EQ(console.PollKey(), "");
}

// A line carries its characters as typed, edits included, so a WAVE DASH
// or a yen sign in a file name opens that file.
TEST(TerminalConsole, LinesCarryTheirSpellingAsTyped) {
  PseudoTerminal pty(80, 25);
  TerminalConsole console(pty.slave(), pty.slave());
  console.MoveCursor(4, 57);
  pty.Type(
      "w\xe3\x80\x9c"
      "x\x7f"
      "\xc2\xa5"
      "a\r");  // w, WAVE DASH, x, backspace, yen, a
  const FileName line = console.ReadTypedLine();
  EXPECT_EQ(line.Sjis(), "w\x81\x60\\a");
  EXPECT_EQ(line.Host(),
            "w\xe3\x80\x9c"
            "\xc2\xa5"
            "a");
}

// The conversion calls Update after every record; the redraws follow the
// console's clock, here one that moves 175 us a call.
TEST(TerminalConsole, UpdateRedrawsAtMostTenTimesASecond) {
  PseudoTerminal pty(80, 25);
  FakeClock clock;
  TerminalConsole console(pty.slave(), pty.slave(), GraphicsChoice{}, clock);
  console.Update(true);
  const int before = Count(pty.Output(), "\x1b[?25l");
  for (int call = 0; call < 2000; ++call) {
    clock.Advance(std::chrono::microseconds(175));
    console.Plane().SetDot(240 + call % 400, (call / 400) % 400, 7);
    console.Update(false);
  }
  EXPECT_EQ(Count(pty.Output(), "\x1b[?25l") - before, 3) << "350 ms: one redraw each 100 ms";
  console.Plane().SetDot(240, 399, 4);
  console.Update(true);
  EXPECT_EQ(Count(pty.Output(), "\x1b[?25l") - before, 4) << "the final update draws at once";
  console.Update(false);
  clock.Advance(std::chrono::seconds(1));
  for (int call = 0; call < 100; ++call) console.Update(false);
  EXPECT_EQ(Count(pty.Output(), "\x1b[?25l") - before, 4) << "nothing new, nothing drawn";
}

// A terminal whose window size in pixels is smaller than its cells (here
// 50 pixels over 80 columns) gets a picture in the usual cell size.
TEST(TerminalConsole, PictureOnATerminalReportingTooFewPixels) {
  PseudoTerminal pty(80, 25, 50, 500);
  TerminalConsole console(pty.slave(), pty.slave(), *ParseGraphicsChoice("sixel"));
  console.Plane().SetDot(300, 100, 4);
  console.Update(true);
  EXPECT_NE(pty.Output().find("\x1bP"), std::string::npos) << "no sixel picture";
}

// The size of a sixel picture from its raster attributes, "Pan;Pad;Ph;Pv.
std::pair<int, int> SixelSize(const std::string& output) {
  const size_t start = output.find("\x1bP");
  const size_t raster = output.find('"', start);
  if (start == std::string::npos || raster == std::string::npos) return {0, 0};
  int aspect_numerator = 0, aspect_denominator = 0, width = 0, height = 0;
  if (std::sscanf(output.c_str() + raster, "\"%d;%d;%d;%d", &aspect_numerator, &aspect_denominator,
                  &width, &height) != 4) {
    return {0, 0};
  }
  return {width, height};
}

// A terminal that reports cells of absurd size, by its window's pixels or
// by its reply, gets a picture no larger than 3072 pixels square, made in
// flat memory, and in the same cells as the largest cell's picture.
TEST(TerminalConsole, HugeCellsGetABoundedPicture) {
  struct Case {
    const char* what;
    int x_pixels;
    int y_pixels;
    std::string answer;
  };
  // clang-format off
  const Case cases[] = {
      {"window of 16000 x 9000 pixels", 16000, 9000, ""},
      {"window of 65535 x 65535 pixels", 65535, 65535, ""},
      {"cell reply of 500 x 1000", 0, 0, "\x1b[6;1000;500t\x1b[?63;4c"},
      {"cell reply of 100000 x 100000", 0, 0, "\x1b[6;100000;100000t\x1b[?63;4c"},
      {"text area reply of 16000 x 9000", 0, 0, "\x1b[4;9000;16000t\x1b[?63;4c"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PseudoTerminal pty(80, 25, c.x_pixels, c.y_pixels, c.answer);
    TerminalConsole console(pty.slave(), pty.slave(), *ParseGraphicsChoice("sixel"));
    console.Plane().SetDot(300, 100, 4);
    console.Update(true);
    const auto [width, height] = SixelSize(pty.Output());
    EXPECT_GT(width, 0) << "no sixel picture";
    EXPECT_LE(width, 3072);
    EXPECT_LE(height, 3072);
  }
}

// Only what was written after the size message is left on the main
// screen: the 80-column screen the terminal never showed would wrap.
TEST(TerminalConsole, WaitsForALargerTerminalOrEndsOnQ) {
  PseudoTerminal pty(70, 20);
  {
    TerminalConsole console(pty.slave(), pty.slave());
    console.MoveCursor(3, 1);
    console.PrintLine(std::string(40, '-') + "the start screen's row" + std::string(18, '-'));
    pty.Type("q");
    try {
      console.WaitKey();
      ADD_FAILURE() << "no error";
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), 68);
      EXPECT_EQ(error.routine(), "WaitKey");
      console.MoveCursor(24, 1);
      console.PrintLine("the error's report");
    }
    EXPECT_NE(pty.Output().find("at least 80 x 25"), std::string::npos);
  }
  const std::string output = pty.Output();
  const size_t leave = output.rfind("\x1b[?1049l");
  ASSERT_NE(leave, std::string::npos);
  EXPECT_EQ(output.substr(leave + 8), "the error's report\r\n");
}

}  // namespace
}  // namespace morva
