// The number-offset function and the text-before function.
#include <gtest/gtest.h>

#include <string>

#include "support/error_number_of.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// Checks a function that reads a text field as a number, adds a 16-bit offset and writes the sum
// followed by a comma, and one that cuts a text at its first separator. NumberOffset returns the
// piece and AppendNumberOffset adds the same piece to an existing string, so one table serves
// both. The sum may leave 16 bits: 32767 + 32767 gives "65534,".
TEST(NumberOffsetTest, AddsTheOffset) {
  struct Case {
    std::string field;
    int16_t offset;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"1234", 150, "1384,"},  {"-20", 5, "-15,"},      {"", 0, "0,"},
      {"abc", 30, "30,"},      {"0.5", 0, ".5,"},       {"12.5", -100, "-87.5,"},
      {"-150", 150, "0,"},     {"1E16", 0, "1D+16,"},   {"32767", 32767, "65534,"},
      {"&HFFFF", 1, "0,"},     {"0500", -32768, "-32268,"}, {" 12 ", 0, "12,"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(NumberOffset(c.field, c.offset), c.expected) << c.field;
    std::string out = "L,4,";
    AppendNumberOffset(out, c.field, c.offset);
    EXPECT_EQ(out, "L,4," + c.expected) << c.field;
  }
}

TEST(NumberOffsetTest, ErrorsOfTheField) {
  EXPECT_EQ(ErrorNumberOf([] { NumberOffset("1E400", 0); }), 6);
  EXPECT_EQ(ErrorNumberOf([] { NumberOffset("1.5%", 0); }), 13);
  std::string out = "L,4,";
  EXPECT_EQ(ErrorNumberOf([&] { AppendNumberOffset(out, "&JZZZZ", 0); }), 2);
  // A field that cannot be read must leave the output as it was, with no partial piece appended.
  EXPECT_EQ(out, "L,4,");
}

// The first separator counts, so "1.2.3" gives "1".
TEST(TextBeforeTest, CharactersBeforeTheSeparator) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"12.7", "12"}, {"-0.5", "-0"}, {".5", ""}, {"\x88\x9F.5", "\x88\x9F"}, {"1.2.3", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextBefore(c.text, "."), c.expected) << c.text;
  // Callers check that the separator occurs; without it the cut count is -1.
  EXPECT_EQ(ErrorNumberOf([] { TextBefore("12", "."); }), 5);
}

}  // namespace
}  // namespace morva
