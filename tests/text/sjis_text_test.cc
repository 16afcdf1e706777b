// The Shift-JIS text operations: trimming, the character-aware and the
// byte-wise search, the character-aware cut and CharFromCode.
#include <gtest/gtest.h>

#include <string>

#include "support/error_number_of.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// Two double-byte characters used below: 0x889F and 0x82A0, and 0x955C,
// whose second byte is the backslash.
const std::string kKanji = "\x88\x9F";
const std::string kKana = "\x82\xA0";
const std::string kBackslashTail = "\x95\x5C";

TEST(SjisCharLengthTest, LeadBytesTakeTheNextByteUnlessTheTextEnds) {
  struct Case {
    std::string text;
    size_t at;
    size_t length;
  };
  // clang-format off
  const Case cases[] = {
      {"A", 0, 1},
      {"\x80\x40", 0, 1},  // 0x80, 0xA0 and 0xFD up are single bytes
      {"\xA0\x40", 0, 1},
      {"\xFD\x40", 0, 1},
      {"\xB1\x40", 0, 1},  // half-width katakana
      {"\x81\x40", 0, 2},  // the lead bytes' edges: 0x81-0x9F and 0xE0-0xFC
      {"\x9F\x40", 0, 2},
      {"\xE0\x40", 0, 2},
      {"\xFC\x40", 0, 2},
      {"\x81 ", 0, 2},      // whatever the byte after it is
      {"A\x81", 1, 1},      // a lead byte that ends the text stands alone
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(SjisCharLength(c.text, c.at), c.length) << c.text << " at " << c.at;
  }
}

TEST(TrimTest, BlanksAndFullWidthBlanks) {
  struct Case {
    std::string text;
    std::string leading;
    std::string trailing;
  };
  // clang-format off
  const Case cases[] = {
      {"", "", ""},
      {"  A B  ", "A B  ", "  A B"},
      {"\x81\x40 A\x81\x40", "A\x81\x40", "\x81\x40 A"},
      {"\tA\t", "\tA\t", "\tA\t"},
      {"   ", "", ""},
      {"\x81\x40\x81\x40", "", ""},
      // 0x81 0x81 is one character; the 0x40 after it is "@", no blank.
      {"\x81\x81\x40", "\x81\x81\x40", "\x81\x81\x40"},
      // A lead byte takes the byte after it whatever it is, even a blank.
      {"A\x81 ", "A\x81 ", "A\x81 "},
      {"A \x81", "A \x81", "A \x81"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(TrimLeading(c.text), c.leading) << c.text;
    EXPECT_EQ(TrimTrailing(c.text), c.trailing) << c.text;
  }
}

TEST(FindTest, CharactersAgainstBytes) {
  struct Case {
    int start;
    std::string text;
    std::string pattern;
    int in_text;  // FindInText
    int bytes;    // FindBytes
  };
  // clang-format off
  const Case cases[] = {
      {1, kBackslashTail, "\\", 0, 2},
      {1, "12.7", ".", 3, 3},
      {1, kKanji + ".5", ".", 2, 3},
      {2, kKanji + kKanji + "A", "A", 3, 5},
      {1, kKanji + kKana, kKana, 2, 3},
      // A byte-wise match across two characters is no match by characters.
      {1, "\x88\x9F\x9F\x88", "\x9F\x9F", 0, 2},
      {2, "a.b.c", ".", 2, 2},
      {3, "a.b.c", ".", 4, 4},
      {5, "a.b.c", "c", 5, 5},
      {6, "a.b.c", ".", 0, 0},
      {1, "ab", "abc", 0, 0},
      {1, "abcabc", "ca", 3, 3},
      {1, "", "", 0, 0},
      {1, "", "a", 0, 0},
      {1, "abc", "", 1, 1},
      {3, "abc", "", 3, 3},
      {4, "abc", "", 0, 0},
      // The empty pattern compares the start with the byte length.
      {3, kKanji + kKanji, "", 3, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(FindInText(c.start, c.text, c.pattern), c.in_text) << c.start << " " << c.text;
    EXPECT_EQ(FindBytes(c.start, c.text, c.pattern), c.bytes) << c.start << " " << c.text;
  }
}

TEST(FindTest, StartBelowOneIsError5) {
  for (int start : {0, -1}) {
    EXPECT_EQ(ErrorNumberOf([&] { FindInText(start, "abc", "b"); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { FindBytes(start, "abc", "b"); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { FindInText(start, "", ""); }), 5);
  }
}

TEST(CutTextTest, ByCharacters) {
  struct Case {
    std::string text;
    int start;
    int count;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {kKanji + kKana + "AB", 2, 2, kKana + "A"},
      {kKanji + kKana + "AB", 1, 1, kKanji},
      {"abc", 1, 0, ""},
      {"abc", 4, 1, ""},
      {"abc", 9, 1, ""},
      {"abc", 2, 10, "bc"},
      {"ab\x88", 3, 1, "\x88"},
      {"", 1, 1, ""},
      {"\xB1\xB2" "A", 2, 2, "\xB2" "A"},  // half-width katakana are single bytes
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(CutText(c.text, c.start, c.count), c.expected) << c.text;
}

TEST(CutTextTest, BadStartOrCountIsError5) {
  EXPECT_EQ(ErrorNumberOf([] { CutText("abc", 0, 1); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { CutText("abc", 1, -1); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { CutText("", -3, 0); }), 5);
}

TEST(ByteLengthTest, CountsBytes) {
  EXPECT_EQ(ByteLength(""), 0u);
  EXPECT_EQ(ByteLength(kKanji + "A"), 3u);
}

TEST(CharFromCodeTest, Codes) {
  struct Case {
    int code;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {65, "A"},          {255, "\xFF"},        {0, std::string(1, '\0')}, {256, "\x81\x40"},
      {318, "\x81\x7E"},  {319, "\x81\x80"},    {444, "\x82\x40"},         {6083, "\x9F\xFC"},
      {6084, "\xE0\x40"}, {11535, "\xFC\xFC"},  {1666, "\x88\x9F"},        {539, "\x82\xA0"},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(CharFromCode(static_cast<int16_t>(c.code)), c.expected) << c.code;
  for (int code : {11536, 32767, -1, -32768}) {
    EXPECT_EQ(ErrorNumberOf([&] { CharFromCode(static_cast<int16_t>(code)); }), 5) << code;
  }
}

// Every JIS X 0208 code read by "&J" gives the Shift-JIS character of the
// standard JIS to Shift-JIS mapping.
TEST(CharFromCodeTest, JisCodesGiveTheirShiftJisCharacter) {
  const char* hex = "0123456789ABCDEF";
  for (int j1 = 0x21; j1 <= 0x7E; ++j1) {
    for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
      std::string text = "&J";
      for (int byte : {j1, j2}) {
        text += hex[byte >> 4];
        text += hex[byte & 15];
      }
      int s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
      int s2 = (j1 & 1) ? j2 + (j2 >= 0x60 ? 0x20 : 0x1F) : j2 + 0x7E;
      std::string expected = {static_cast<char>(s1), static_cast<char>(s2)};
      ASSERT_EQ(CharFromCode(static_cast<int16_t>(TextToNumber(text))), expected) << text;
    }
  }
}

}  // namespace
}  // namespace morva
