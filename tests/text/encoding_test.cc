// The UTF-8 walk every edge shares: well-formed characters with their code
// points, and each malformed start taken alone, so the character after it
// is never swallowed.
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace morva {
namespace {

// Checks the decoding of one UTF-8 character at a given position, then a whole walk built from it,
// then the conversion to Shift-JIS, which refuses malformed text. The table takes the lowest and
// highest code points of the encoded lengths and the values just outside the allowed ranges. A
// caller advances by the returned length, so a malformed start must report how many bytes it
// covers without reaching into the next character.
TEST(Utf8CharacterAt, ReadsOneCharacterOrOneMalformedStart) {
  struct Case {
    const char* name;
    // A std::string so that the NUL case can hold its one zero byte; a plain literal would end
    // there and give an empty text.
    std::string text;
    // For a malformed start, the bytes that could still have begun a character: "\xE3\x81" before
    // a letter gives 2, but "\xED\xA0\x80" gives 1, since A0 cannot follow ED.
    size_t length;
    char32_t code;
    bool well_formed;
    // True only where the text ends inside a character that more bytes could complete. The same
    // "\xE3\x81" followed by a letter is simply malformed.
    bool cut_short;
  };
  // clang-format off
  const Case cases[] = {
      {"ASCII", "a", 1, U'a', true, false},
      {"NUL", std::string(1, '\0'), 1, 0, true, false},
      {"lowest of two bytes", "\xC2\x80", 2, 0x80, true, false},
      {"highest of two bytes", "\xDF\xBF", 2, 0x7FF, true, false},
      {"lowest of three bytes", "\xE0\xA0\x80", 3, 0x800, true, false},
      {"Japanese", "あい", 3, 0x3042, true, false},
      {"below the surrogates", "\xED\x9F\xBF", 3, 0xD7FF, true, false},
      {"above the surrogates", "\xEE\x80\x80", 3, 0xE000, true, false},
      {"lowest of four bytes", "\xF0\x90\x80\x80", 4, 0x10000, true, false},
      {"an emoji", "😀", 4, 0x1F600, true, false},
      {"highest code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF, true, false},
      {"a stray continuation byte", "\x80" "a", 1, 0xFFFD, false, false},
      {"a lead byte of overlong forms only", "\xC0\x80", 1, 0xFFFD, false, false},
      {"an overlong three-byte form", "\xE0\x80\x80", 1, 0xFFFD, false, false},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", 1, 0xFFFD, false, false},
      {"a surrogate", "\xED\xA0\x80", 1, 0xFFFD, false, false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 1, 0xFFFD, false, false},
      {"a byte that starts nothing", "\xFF" "abc", 1, 0xFFFD, false, false},
      {"cut by the end after two of three", "\xE3\x81", 2, 0xFFFD, false, true},
      {"cut by the end after the lead", "\xC3", 1, 0xFFFD, false, true},
      {"cut by the end after three of four", "\xF0\x9F\x98", 3, 0xFFFD, false, true},
      {"cut by a letter", "\xE3\x81" "a", 2, 0xFFFD, false, false},
      {"cut by another lead byte", "\xE3\xE3\x81\x82", 1, 0xFFFD, false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Utf8Character character = Utf8CharacterAt(c.text, 0);
    EXPECT_EQ(character.length, c.length);
    EXPECT_EQ(character.code, c.code);
    EXPECT_EQ(character.well_formed, c.well_formed);
    EXPECT_EQ(character.cut_short, c.cut_short);
  }
}

TEST(Utf8CharacterAt, AWalkKeepsEveryCharacterAfterAMalformedStart) {
  const std::string text =
      "\xFF"
      "a\xE3\x81"
      "b\xF0\x9F\x98\x80\xED\xA0\x80"
      "c";
  std::vector<char32_t> codes;
  for (size_t i = 0; i < text.size();) {
    const Utf8Character character = Utf8CharacterAt(text, i);
    codes.push_back(character.code);
    // Relies on a length of at least 1 even for malformed bytes; a 0 would keep the loop at the
    // same place forever.
    i += character.length;
  }
  // The cut "\xE3\x81" gives one 0xFFFD for its two bytes, while the surrogate "\xED\xA0\x80"
  // gives three, as each of its bytes is refused alone.
  EXPECT_EQ(codes, (std::vector<char32_t>{0xFFFD, U'a', 0xFFFD, U'b', 0x1F600, 0xFFFD, 0xFFFD,
                                          0xFFFD, U'c'}));
}

TEST(Utf8ToSjis, MalformedTextHasNoShiftJisForm) {
  for (const std::string text :
       {"a\x80", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    // One malformed part refuses the whole text: "a\x80" gives no value, not a shortened "a".
    EXPECT_EQ(Utf8ToSjis(text), std::nullopt) << text;
  }
  // The second byte of 表 in Shift-JIS is 0x5C, the same value as a backslash, and must come
  // through unchanged.
  EXPECT_EQ(Utf8ToSjis("a表"), "a\x95\x5C");
}

}  // namespace
}  // namespace morva
