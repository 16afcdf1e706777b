// Spelled names: a name the user typed maps back to the UTF-8 it was typed
// in, a name made from it keeps the spelling of the part it took over, and
// a "\" counts as a folder separator only where one was typed.
#include "platform/name_spellings.h"

#include <gtest/gtest.h>

#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

constexpr const char* kWaveDash = "\xE3\x80\x9C";        // U+301C, what input methods write
constexpr const char* kFullwidthTilde = "\xEF\xBD\x9E";  // U+FF5E, what 0x8160 reads back as
constexpr const char* kYen = "\xC2\xA5";                 // U+00A5, 0x5C in Shift-JIS

std::string S(const std::string& utf8) { return *Utf8ToSjis(utf8); }

TEST(NameSpellings, NamesAndNamesMadeFromThemAreSpelledAsTyped) {
  struct Case {
    std::vector<std::string> typed;  // in order
    std::string name;                // Shift-JIS, as the program holds it
    std::string path;
  };
  const std::string wave = std::string("wave") + kWaveDash;
  const std::string tilde = std::string("wave") + kFullwidthTilde;
  const std::string yen = std::string("sub") + kYen + "y";
  // clang-format off
  const Case cases[] = {
      {{}, S(tilde + ".V5"), tilde + ".V5"},
      {{wave + ".V5"}, S(wave + ".V5"), wave + ".V5"},
      // Derived names keep the shared part's spelling.
      {{wave}, S(wave) + ".V5", wave + ".V5"},
      {{wave + ".V5"}, S(wave) + ".GRA", wave + ".GRA"},
      {{yen + ".png"}, S(yen) + "-1.png", yen + "-1.png"},
      // The yen sign stays a character; a typed "\" is a separator.
      {{yen + ".V5"}, S(yen + ".V5"), yen + ".V5"},
      {{"sub\\y.V5"}, "sub\\y.V5", "sub/y.V5"},
      {{}, "sub\\y.V5", "sub/y.V5"},
      // The exact name wins; of equal matches the latest typed one.
      {{wave + ".V5", tilde + ".V5"}, S(tilde + ".V5"), tilde + ".V5"},
      {{tilde + ".V5", wave + ".V5"}, S(wave + ".V5"), wave + ".V5"},
      {{wave + ".GRA", tilde + ".V5"}, S(tilde + ".V5"), tilde + ".V5"},
      // Names the user did not type are spelled plainly.
      {{wave + ".V5"}, "other.V5", "other.V5"},
  };
  // clang-format on
  for (const Case& c : cases) {
    NameSpellings spellings;
    for (const std::string& typed : c.typed) ASSERT_TRUE(spellings.Convert(typed).has_value());
    EXPECT_EQ(spellings.HostPath(c.name), c.path) << c.path;
  }
}

TEST(NameSpellings, OnlyTypedBackslashesAreFolderSeparators) {
  NameSpellings spellings;
  const std::string typed = std::string("a") + kYen + "b\\c/d";
  const std::string name = *spellings.Convert(typed);
  ASSERT_EQ(name, "a\\b\\c/d");
  EXPECT_FALSE(spellings.IsFolderSeparator(name, 1));
  EXPECT_TRUE(spellings.IsFolderSeparator(name, 3));
  EXPECT_TRUE(spellings.IsFolderSeparator(name, 5));
  EXPECT_FALSE(spellings.IsFolderSeparator(name, 0));
  EXPECT_TRUE(NameSpellings().IsFolderSeparator(name, 1));
}

TEST(NameSpellings, NamesThatWouldNameAnotherFileAreError64) {
  NameSpellings spellings;
  spellings.RecordIncomplete("ab.V5");  // "a<emoji>b.V5" with the emoji left out
  const std::string cases[] = {"ab.V5", "ab.GRA", std::string("a\0b", 3), "a\x85\x40"};
  for (const std::string& name : cases) {
    try {
      spellings.HostPath(name);
      ADD_FAILURE() << "no error for " << name;
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), kBadFileName) << name;
    }
  }
  EXPECT_EQ(spellings.HostPath("other.V5"), "other.V5");
  EXPECT_FALSE(spellings.Convert("\xF0\x9F\x98\x80").has_value());  // no Shift-JIS form
}

TEST(NameSpellings, CommandLinesSpellTheNamesInThem) {
  NameSpellings spellings;
  const std::string wave = std::string("wave") + kWaveDash + ".GRA";
  spellings.Convert(wave);
  spellings.Convert("plain.GRA");
  EXPECT_EQ(spellings.HostText("GRA2 '" + S(wave) + "' -C"), "GRA2 '" + wave + "' -C");
  EXPECT_EQ(spellings.HostText("GRA2 'plain.GRA' -C"), "GRA2 'plain.GRA' -C");
  EXPECT_EQ(spellings.HostText(S(std::string("x") + kFullwidthTilde)),
            std::string("x") + kFullwidthTilde);
}

}  // namespace
}  // namespace morva
