// The terminal console's start on a pseudo-terminal: what it asks the
// terminal, how long a silent terminal holds it up, and that replies never
// become typed keys while the keys typed around them stay.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/occurrence_count.h"
#include "support/pseudo_terminal.h"
#include "terminal/graphics_choice.h"
#include "terminal/terminal_console.h"
#include "terminal/terminal_graphics.h"
#include "terminal/terminal_replies.h"

namespace morva {
namespace {

using Clock = std::chrono::steady_clock;

int64_t MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The viewport drawn and shown once.
std::string ShownPreview(TerminalConsole& console, PseudoTerminal& terminal) {
  console.Plane().SetDot(300, 100, 4);
  console.Update(true);
  return terminal.Output();
}

TEST(TerminalStart, SilentTerminalHoldsTheStartOnlyForTheTimeout) {
  PseudoTerminal terminal("");
  terminal.Type("ab");  // typed before the program had the terminal
  const Clock::time_point start = Clock::now();
  TerminalConsole console(terminal.slave(), terminal.slave());
  const int64_t waited = MillisecondsSince(start);
  EXPECT_GE(waited, 90);
  EXPECT_LE(waited, 250);
  EXPECT_EQ(Count(terminal.Output(), kTerminalQuery), 1);
  terminal.Type("c\r");
  EXPECT_EQ(console.ReadLine(), "abc");
}

TEST(TerminalStart, AnswerEndsTheWaitAndKeysAroundItStay) {
  // The user types while the terminal answers: a sixel terminal with its
  // cell size, as xterm -ti vt340 replies.
  PseudoTerminal terminal("x\x1b[6;20;10t\x1b[4;500;800ty\x1b[?63;1;2;4;6;9;15;22cz\r");
  const Clock::time_point start = Clock::now();
  TerminalConsole console(terminal.slave(), terminal.slave());
  EXPECT_LT(MillisecondsSince(start), 90);
  EXPECT_EQ(console.ReadLine(), "xyz");
  EXPECT_EQ(Count(terminal.Output(), "\a"), 0) << "no reply was refused as a key";
  const std::string shown = ShownPreview(console, terminal);
  EXPECT_NE(shown.find("\x1bP"), std::string::npos) << "no sixel picture";
}

TEST(TerminalStart, TerminalWithoutPicturesGetsSymbols) {
  if (DetectPictureProtocol({}) != PictureProtocol::kNone) {
    GTEST_SKIP() << "this environment names a picture terminal";
  }
  PseudoTerminal terminal("\x1b[?62;22c");  // as tmux answers
  TerminalConsole console(terminal.slave(), terminal.slave());
  const std::string shown = ShownPreview(console, terminal);
  EXPECT_EQ(shown.find("\x1bP"), std::string::npos);
  EXPECT_EQ(shown.find("\x1b_G", shown.find(kTerminalQuery) + 1), std::string::npos);
}

TEST(TerminalStart, LateRepliesAreNoKeys) {
  PseudoTerminal terminal("");
  TerminalConsole console(terminal.slave(), terminal.slave());
  // Over a slow line the replies come after the wait, cut into pieces.
  terminal.Type("o\x1b_Gi=31;OK\x1b");
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  terminal.Type("\\\x1b[6;20;10t\x1b[?62;4ck\r");
  EXPECT_EQ(console.ReadLine(), "ok");
  EXPECT_EQ(Count(terminal.Output(), "\a"), 0);
}

TEST(TerminalStart, ChosenWayOfShowing) {
  struct Case {
    const char* value;
    bool asks;
    bool sixel;
  };
  // clang-format off
  const Case cases[] = {
      {"text", false, false},
      {"braille", false, false},
      {"sixel", true, true},  // still asked for the cell size
  };
  // clang-format on
  for (const Case& c : cases) {
    PseudoTerminal terminal("\x1b_Gi=31;OK\x1b\\\x1b[?62;4c");  // kitty and sixel
    const Clock::time_point start = Clock::now();
    TerminalConsole console(terminal.slave(), terminal.slave(), *ParseGraphicsChoice(c.value));
    EXPECT_LT(MillisecondsSince(start), 90) << c.value;
    const std::string shown = ShownPreview(console, terminal);
    EXPECT_EQ(shown.find("\x1b[c") != std::string::npos, c.asks) << c.value;
    EXPECT_EQ(shown.find("\x1bP") != std::string::npos, c.sixel) << c.value;
  }
}

}  // namespace
}  // namespace morva
