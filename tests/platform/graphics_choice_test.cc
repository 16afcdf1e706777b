// MORVA_GRAPHICS and the choice of the preview's display from it, chafa's
// terminal database and the terminal's own answer.
#include "platform/graphics_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace morva {
namespace {

// Pins down two steps: ParseGraphicsChoice turns the user's word into a GraphicsChoice, or nothing
// for an unknown word, and ChoosePreviewDisplay combines that choice with what the database and
// the terminal report. The second test builds its choices with the parser, so it relies on the
// words the first one checks. Both are tables of cases, with the input or a name printed on a
// mismatch.
TEST(GraphicsChoice, ParsesTheUsersChoice) {
  struct Case {
    std::string value;
    // Letter case is ignored, but the rest must match exactly: a leading space, a plural or an
    // extra hyphen is refused. For refused values the remaining columns are not looked at.
    bool accepted;
    bool detect;
    PictureProtocol picture;
    // Set only when a symbol form is named; "text" turns detection off but leaves the style open.
    std::optional<SymbolStyle> style;
  };
  // clang-format off
  const Case cases[] = {
      {"", true, true, PictureProtocol::kNone, std::nullopt},
      {"auto", true, true, PictureProtocol::kNone, std::nullopt},
      {"sixel", true, false, PictureProtocol::kSixel, std::nullopt},
      {"Kitty", true, false, PictureProtocol::kKitty, std::nullopt},
      {"text", true, false, PictureProtocol::kNone, std::nullopt},
      {"braille", true, false, PictureProtocol::kNone, SymbolStyle::kBraille},
      {"SEXTANT", true, false, PictureProtocol::kNone, SymbolStyle::kSextant},
      {"halfblocks", true, false, PictureProtocol::kNone, SymbolStyle::kHalfBlocks},
      {"sixels", false, false, PictureProtocol::kNone, std::nullopt},
      {" sixel", false, false, PictureProtocol::kNone, std::nullopt},
      {"half-blocks", false, false, PictureProtocol::kNone, std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::optional<GraphicsChoice> choice = ParseGraphicsChoice(c.value);
    ASSERT_EQ(choice.has_value(), c.accepted) << c.value;
    // A refused value has no choice to read, and dereferencing an empty optional is undefined.
    if (!choice) continue;
    EXPECT_EQ(choice->detect, c.detect) << c.value;
    EXPECT_EQ(choice->picture, c.picture) << c.value;
    EXPECT_EQ(choice->symbol_style, c.style) << c.value;
  }
}

TEST(GraphicsChoice, CombinesChoiceDatabaseAndAnswer) {
  // A default-constructed choice stands for detection.
  const GraphicsChoice detect;
  const GraphicsChoice sixel = *ParseGraphicsChoice("sixel");
  const GraphicsChoice kitty = *ParseGraphicsChoice("kitty");
  const GraphicsChoice text = *ParseGraphicsChoice("text");
  const GraphicsChoice braille = *ParseGraphicsChoice("braille");
  constexpr PictureSupport kNothing{};
  constexpr PictureSupport kSixel{.sixel = true};
  constexpr PictureSupport kKitty{.kitty = true};
  constexpr PictureSupport kBoth{.sixel = true, .kitty = true};
  struct Case {
    const char* name;
    GraphicsChoice choice;
    // Under detection either source is enough, and kitty in one outranks sixel in the other:
    // database kitty with terminal sixel gives kitty. An explicit choice overrides both, even
    // where neither reports support.
    PictureSupport database;
    PictureSupport terminal;
    PreviewDisplay display;
  };
  // clang-format off
  const Case cases[] = {
      {"neither knows a picture", detect, kNothing, kNothing, {}},
      {"xterm -ti vt340 answers sixel", detect, kNothing, kSixel, {.picture = PictureProtocol::kSixel}},
      {"the database knows sixel, the answer came late", detect, kSixel, kNothing, {.picture = PictureProtocol::kSixel}},
      {"kitty answers its query", detect, kNothing, kKitty, {.picture = PictureProtocol::kKitty}},
      {"kitty before sixel", detect, kSixel, kBoth, {.picture = PictureProtocol::kKitty}},
      {"the database knows kitty", detect, kKitty, kSixel, {.picture = PictureProtocol::kKitty}},
      {"sixel chosen on a silent terminal", sixel, kNothing, kNothing, {.picture = PictureProtocol::kSixel}},
      {"sixel chosen on a kitty terminal", sixel, kKitty, kKitty, {.picture = PictureProtocol::kSixel}},
      {"kitty chosen", kitty, kNothing, kSixel, {.picture = PictureProtocol::kKitty}},
      {"text on a sixel terminal", text, kBoth, kBoth, {}},
      {"a symbol form on a sixel terminal", braille, kSixel, kSixel,
       {PictureProtocol::kNone, SymbolStyle::kBraille}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Compares the whole display, so a stray symbol style fails a case just as a wrong protocol
    // does.
    EXPECT_EQ(ChoosePreviewDisplay(c.choice, c.database, c.terminal), c.display) << c.name;
  }
}

}  // namespace
}  // namespace morva
