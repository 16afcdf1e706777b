// The conversion composes offset fields itself to keep their sums at hand;
// the text must stay that of the number-offset function, and the returned
// value the one the written field reads as; a field is said to be readable
// only when Ngraph reads it.
#include "convert/record_context.h"

#include <gtest/gtest.h>

#include "convert/ngraph_reading.h"
#include "text/text_rules.h"

namespace morva {
namespace {

TEST(RecordContext, OffsetFieldsAreThoseOfTheNumberOffsetFunction) {
  struct Case {
    const char* token;
    int16_t offset;
  } cases[] = {
      {"1234", 150},
      {"-20", 5},
      {"", 0},
      {"abc", 30},
      {"0.5", 0},
      {"12.5", -100},
      {"-0", 0},
      {"0500", -500},
      {"999999999999999", 1},
      {"1D+15", -1},
      {"123456789012345678", 0},
      {"1.5E-17", 0},
      {"&HFFFF", 2},
      {"1D+39", 0},
      {"-32768", -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    std::string line = "L,4,";
    bool readable = true;
    const double value = AppendOffsetField(line, c.token, c.offset, readable);
    EXPECT_EQ(line, "L,4," + NumberOffset(c.token, c.offset));
    EXPECT_EQ(value, TextToNumber(line.substr(4)));
    // A field said to be readable is one Ngraph reads as a whole number.
    const std::string field = line.substr(4, line.size() - 5);
    EXPECT_TRUE(!readable || NgraphReadsWholeNumber(field)) << field;
  }
}

}  // namespace
}  // namespace morva
