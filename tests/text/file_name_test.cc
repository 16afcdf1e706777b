// Names in both spellings: what each edge makes of a typed text, and the
// names made from them, on both spellings at once.
#include "text/file_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace morva {
namespace {

constexpr const char* kWaveDash = "\xE3\x80\x9C";        // U+301C, 0x8160
constexpr const char* kFullwidthTilde = "\xEF\xBD\x9E";  // U+FF5E, 0x8160 too
constexpr const char* kYen = "\xC2\xA5";                 // U+00A5, 0x5C

TEST(FileName, TypedTextKeepsItsBytesBesideItsShiftJis) {
  struct Case {
    std::string typed;
    std::optional<std::string> sjis;  // nullopt: no name
    std::string host;
    size_t own_name_start;
  };
  // clang-format off
  const Case cases[] = {
      {"A.V5", "A.V5", "A.V5", 0},
      {std::string("w") + kWaveDash, "w\x81\x60", std::string("w") + kWaveDash, 0},
      {std::string("w") + kFullwidthTilde, "w\x81\x60", std::string("w") + kFullwidthTilde, 0},
      {"sub\\x", "sub\\x", "sub/x", 4},                                       // a typed "\" separates
      {std::string("sub") + kYen + "x", "sub\\x", std::string("sub") + kYen + "x", 0},  // a yen sign does not
      {"a/b\\c", "a/b\\c", "a/b/c", 4},
      {"\xE8\xA1\xA8/x", "\x95\x5C/x", "\xE8\xA1\xA8/x", 3},                // 表: 0x5C as a second byte
      {"", "", "", 0},
      {"a\xF0\x9F\x98\x80", std::nullopt, "", 0},                             // no Shift-JIS form
      {"a\xFF", std::nullopt, "", 0},                                         // no UTF-8
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::optional<FileName> name = FileName::FromTyped(c.typed);
    ASSERT_EQ(name.has_value(), c.sjis.has_value()) << c.typed;
    if (!name) continue;
    EXPECT_EQ(name->Sjis(), *c.sjis) << c.typed;
    EXPECT_EQ(name->Host(), c.host) << c.typed;
    EXPECT_EQ(name->OwnNameStart(), c.own_name_start) << c.typed;
    EXPECT_EQ(name->Unusable(), nullptr) << c.typed;
  }
}

TEST(FileName, ShiftJisAloneIsSpelledByThePlainRule) {
  struct Case {
    std::string sjis;
    std::string host;
    bool usable;
  };
  const Case cases[] = {
      {"DIR\\A.V5", "DIR/A.V5", true},
      {"\x95\x5C\\a", "\xE8\xA1\xA8/a", true},  // 表 then a separator
      {"a\\", "a/", true},
      {"a\x85\x40", "a\xEF\xBF\xBD", false},  // a byte without a character
      {std::string("a\0b", 3), std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    const FileName name = FileName::FromSjis(c.sjis);
    EXPECT_EQ(name.Sjis(), c.sjis);
    EXPECT_EQ(name.Host(), c.host) << c.sjis;
    EXPECT_EQ(name.Unusable() == nullptr, c.usable) << c.sjis;
  }
  EXPECT_NE(FileName::LeftOut("ab.V5").Unusable(), nullptr);
  // A name made from one that names no file names none either.
  EXPECT_NE((FileName::LeftOut("ab") + ".V5").Unusable(), nullptr);
  EXPECT_NE(FileName::LeftOut("ab.V5").Prefix(2).Unusable(), nullptr);
}

// Two names of one Shift-JIS text stay two names through every derivation.
TEST(FileName, NamesMadeFromOthersAreMadeOnBothSpellings) {
  const FileName wave = *FileName::FromTyped(std::string("\xE6\xB3\xA2") + kWaveDash + ".V5");
  const FileName tilde =
      *FileName::FromTyped(std::string("\xE6\xB3\xA2") + kFullwidthTilde + ".V5");
  ASSERT_EQ(wave.Sjis(), tilde.Sjis());
  EXPECT_NE(wave, tilde);
  const FileName base = wave.Prefix(4);  // 波〜
  EXPECT_EQ(base.Host(), std::string("\xE6\xB3\xA2") + kWaveDash);
  EXPECT_EQ((base + ".GRA").Host(), std::string("\xE6\xB3\xA2") + kWaveDash + ".GRA");
  EXPECT_EQ((base + ".GRA").Sjis(), "\x94\x67\x81\x60.GRA");
  EXPECT_EQ(wave.Slice(2, 4).Host(), kWaveDash);
  EXPECT_EQ(wave.Slice(1, 4).Host(), kWaveDash) << "half a character is left out";

  const FileName cased = FileName::FromTyped(std::string("dir/CHART") + kWaveDash + ".GRA")
                             ->WithLetterCase(std::string("Dir/chart") + kWaveDash + ".gra");
  EXPECT_EQ(cased.Host(), std::string("Dir/chart") + kWaveDash + ".gra");
  EXPECT_EQ(cased.Sjis(), "Dir/chart\x81\x60.gra");
  // A path that differs in more than letter case is not this name.
  const FileName plain = "A.GRA";
  EXPECT_EQ(plain.WithLetterCase("B.GRA"), plain);
}

}  // namespace
}  // namespace morva
