#include "platform/message_sink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace morva {
namespace {

// Each message is one line; what could drive a terminal shows as "?".
TEST(StreamMessagesTest, WritesEachMessageAsOneVisibleLine) {
  struct Case {
    std::string utf8;
    std::string written;
  };
  const Case cases[] = {
      {"morva: done", "morva: done\n"},
      {"", "\n"},
      {"\xE6\xB3\xA2.V5 \x1B[2J", "\xE6\xB3\xA2.V5 ?[2J\n"},
      {"two\nlines\r", "two?lines?\n"},
      {"cut \xE6\xB3", "cut ??\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    StreamMessages messages(out);
    messages.PrintUtf8Line(c.utf8);
    EXPECT_EQ(out.str(), c.written) << c.utf8;
  }
}

}  // namespace
}  // namespace morva
