// MORVA_GRAPHICS, the protocol table, and the choice of the preview's
// display from the user's choice, chafa's terminal database and the
// terminal's own answer.
#include "terminal/graphics_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/terminal_graphics.h"

// Checks in three steps how the preview's display is settled: a user's word is parsed into a
// choice, the protocol table is matched against that parser, and the choice is combined with what
// detection finds. Detection draws on the terminal's answer and on TERM, so the last test swaps
// the process-wide environ for each case and puts it back before the next. Because environ is
// shared by the whole process, nothing else may read or change the environment while a case runs.
extern char** environ;

namespace morva {
namespace {

TEST(GraphicsChoice, ParsesTheUsersChoice) {
  struct Case {
    std::string value;
    bool accepted;
    bool detect;
    PreviewDisplay display;
  };
  constexpr SymbolStyle kBraille = SymbolStyle::kBraille;
  // clang-format off
  const Case cases[] = {
      {"", true, true, {}},
      {"auto", true, true, {}},
      {"sixel", true, false, {PictureProtocol::kSixel, kBraille}},
      {"Kitty", true, false, {PictureProtocol::kKitty, kBraille}},
      {"text", true, false, {PictureProtocol::kNone, kBraille}},
      {"braille", true, false, {PictureProtocol::kNone, kBraille}},
      {"SEXTANT", true, false, {PictureProtocol::kNone, SymbolStyle::kSextant}},
      {"halfblocks", true, false, {PictureProtocol::kNone, SymbolStyle::kHalfBlocks}},
      {"sixels", false, false, {}},
      {" sixel", false, false, {}},
      {"half-blocks", false, false, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::optional<GraphicsChoice> choice = ParseGraphicsChoice(c.value);
    ASSERT_EQ(choice.has_value(), c.accepted) << c.value;
    // A refused value holds no choice, so reading detect or display from it would be undefined;
    // "sixels" stops here.
    if (!choice) continue;
    EXPECT_EQ(choice->detect, c.detect) << c.value;
    EXPECT_EQ(choice->display, c.display) << c.value;
  }
}

// Every protocol of the table is found by its name and has what the
// console needs of it.
TEST(GraphicsChoice, EveryProtocolHasItsRow) {
  for (const PictureProtocolRow& row : PictureProtocols()) {
    SCOPED_TRACE(std::string(row.name));
    // Compares addresses, so the lookup must return the table's own element and the loop must bind
    // by reference; a copied row would fail.
    EXPECT_EQ(ProtocolRow(row.protocol), &row);
    const std::optional<GraphicsChoice> choice = ParseGraphicsChoice(row.name);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->display.picture, row.protocol);
    EXPECT_NE(row.encode, nullptr);
  }
  // Text display has no row, so a caller must check for null before using one.
  EXPECT_EQ(ProtocolRow(PictureProtocol::kNone), nullptr);
  EXPECT_EQ(ProtocolRow(PictureProtocol::kKitty)->erase, "\x1b_Ga=d\x1b\\");
  EXPECT_EQ(ProtocolRow(PictureProtocol::kSixel)->erase, "");
}

// The process environment replaced while a case runs, so the database
// sees only the case's TERM.
class FixedEnvironment {
 public:
  explicit FixedEnvironment(const std::string& term) : term_("TERM=" + term), saved_(environ) {
    // The entries point into this object's own strings, and the null ends the list as environ
    // requires.
    entries_ = {term_.data(), path_.data(), nullptr};
    // The old pointer is already in saved_, since the initializers run before this body.
    environ = entries_.data();
  }
  ~FixedEnvironment() { environ = saved_; }
  // A copy's entries would still point into the first object's strings.
  FixedEnvironment(const FixedEnvironment&) = delete;
  FixedEnvironment& operator=(const FixedEnvironment&) = delete;

 private:
  std::string term_;
  std::string path_ = "PATH=/usr/bin:/bin";
  char** saved_;
  std::vector<char*> entries_;
};

TEST(GraphicsChoice, CombinesChoiceDatabaseAndAnswer) {
  const GraphicsChoice detect;
  const GraphicsChoice sixel = *ParseGraphicsChoice("sixel");
  const GraphicsChoice braille = *ParseGraphicsChoice("sextant");
  TerminalAnswer nothing;
  TerminalAnswer says_sixel;
  says_sixel.sixel = true;
  TerminalAnswer says_kitty;
  says_kitty.kitty = true;
  TerminalAnswer says_both = says_sixel;
  says_both.kitty = true;
  struct Case {
    const char* name;
    GraphicsChoice choice;
    const char* term;
    TerminalAnswer answer;
    PreviewDisplay display;
  };
  // Only the picture is named; the symbol style keeps its default, which the comparison below
  // checks too.
  constexpr PreviewDisplay kSixel{.picture = PictureProtocol::kSixel};
  constexpr PreviewDisplay kKitty{.picture = PictureProtocol::kKitty};
  // clang-format off
  const Case cases[] = {
      {"xterm -ti vt340 answers sixel", detect, "xterm-256color", says_sixel, kSixel},
      {"a silent xterm", detect, "xterm-256color", nothing, {}},
      {"the database knows kitty, the answer came late", detect, "xterm-kitty", nothing, kKitty},
      {"kitty answers its query", detect, "xterm-256color", says_kitty, kKitty},
      {"kitty before sixel", detect, "xterm-256color", says_both, kKitty},
      {"the database's kitty before the answer's sixel", detect, "xterm-kitty", says_sixel, kKitty},
      {"sixel chosen on a silent terminal", sixel, "dumb", nothing, kSixel},
      {"sixel chosen on a kitty terminal", sixel, "xterm-kitty", says_kitty, kSixel},
      {"symbols chosen", braille, "xterm-kitty", says_both,
       {PictureProtocol::kNone, SymbolStyle::kSextant}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Must stand before detection and live through it. The silent "xterm-256color" and
    // "xterm-kitty" cases differ only in this TERM, yet expect no picture and kitty.
    FixedEnvironment environment(c.term);
    const PictureProtocol detected = DetectPictureProtocol(c.answer);
    // With sixel chosen on "xterm-kitty", detection may find kitty, but the result must stay
    // sixel; only a detecting choice follows what was detected.
    EXPECT_EQ(ChoosePreviewDisplay(c.choice, detected), c.display) << c.name;
  }
}

}  // namespace
}  // namespace morva
