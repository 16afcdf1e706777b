// The short cuts for plain numbers must give exactly what the full rules
// give. A leading blank sends a text down the full decimal reader, so each
// text is read both ways and the two doubles compared bit for bit.
#include "text/plain_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "text/text_rules.h"

namespace morva {
namespace {

// Checks three conversions against references of different kinds: the reading of number text
// against the same text read with a blank in front, ReadPlainInteger against a table of accepted
// and refused texts, and WriteWholeNumberBackward against std::to_chars. The first table mixes
// short texts with ones that have 16 digits, two points or an exponent, because both ways must
// agree there too.
TEST(PlainNumber, ShortCutReadsAsTheFullDecimalRule) {
  // clang-format off
  const char* texts[] = {
      "0",      "-0",       "+0",        "0.0",       "-0.0",       "00012",           "12.",
      ".5",     "-.5",      "250.5",     "-12.5",     "0.1",        "12345.6",         "1.0",
      "999999999999999",    "-999999999999999",       "99999999999999.9", "0.000000000000001",
      ".123456789012345",   "9007199.254740993",      "1234567890123456", "12.3.4", "1-2", "1e2",
  };
  // clang-format on
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const double plain = TextToNumber(text);
    const double full = TextToNumber(std::string(" ") + text);
    // Comparing the bits tells 0.0 from -0.0, which == would treat as equal; "-0" and "-0.0"
    // depend on this.
    EXPECT_EQ(std::bit_cast<uint64_t>(plain), std::bit_cast<uint64_t>(full));
  }
}

TEST(PlainNumber, PlainIntegerTakesOnlySignAndUpTo15Digits) {
  struct Case {
    const char* text;
    bool plain;
    int64_t value;
  } cases[] = {
      {"1234", true, 1234},
      {"-20", true, -20},
      {"+7", true, 7},
      {"0500", true, 500},
      {"999999999999999", true, 999999999999999},
      {"1234567890123456", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"12.5", false, 0},
      {" 12", false, 0},
      {"1 2", false, 0},
      {"12a", false, 0},
      {"--1", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t value = 0;
    EXPECT_EQ(ReadPlainInteger(c.text, value), c.plain);
    // For a refused text only the false result is fixed; what value then holds is left open.
    if (c.plain) {
      EXPECT_EQ(value, c.value);
    }
  }
}

// The smallest int64_t has no positive counterpart, so a writer that simply negated its argument
// would overflow there.
TEST(PlainNumber, WholeNumbersAreWrittenWithAllTheirDigits) {
  const int64_t values[] = {0,
                            1,
                            -1,
                            9,
                            10,
                            99,
                            100,
                            -32768,
                            32767,
                            65535,
                            4294967295,
                            4294967296,
                            -4294967296,
                            999999999999999,
                            1000000000000000,
                            std::numeric_limits<int64_t>::max(),
                            std::numeric_limits<int64_t>::min()};
  for (const int64_t value : values) {
    SCOPED_TRACE(value);
    char expected[kWholeNumberChars + 1];
    const std::to_chars_result result = std::to_chars(expected, expected + sizeof expected, value);
    char written[kWholeNumberChars];
    // The writer gets the end of the buffer and returns the first character. No terminator is
    // relied on, so the length is end minus begin: 6 for -32768.
    const char* begin = WriteWholeNumberBackward(written + sizeof written, value);
    EXPECT_EQ(std::string(begin, static_cast<size_t>(written + sizeof written - begin)),
              std::string(expected, static_cast<size_t>(result.ptr - expected)));
  }
}

}  // namespace
}  // namespace morva
