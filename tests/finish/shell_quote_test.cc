#include "finish/shell_quote.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace morva {
namespace {

TEST(QuoteForShell, WrapsInSingleQuotesAndEscapesQuotes) {
  struct Case {
    const char* text;
    const char* quoted;
  };
  // clang-format off
  const Case cases[] = {
      {"SAMPLE.GRA", "'SAMPLE.GRA'"},
      {"", "''"},
      {"a b;rm -f x.GRA", "'a b;rm -f x.GRA'"},
      {"it's.GRA", "'it'\\''s.GRA'"},
      {"''", "''\\'''\\'''"},
      {"\x95\x5C.GRA", "'\x95\x5C.GRA'"},  // Shift-JIS with a 0x5C second byte
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(QuoteForShell(c.text), c.quoted) << c.text;
}

// The quoted text reaches a program started by the shell as one argument,
// and none of its characters is acted on.
TEST(QuoteForShell, ShellPassesTheTextAsOneArgument) {
  const char* texts[] = {"a b;rm -f x.GRA", "$(echo hi) `id` $HOME *.GRA", "it's \"quoted\"\\",
                         "-f -C", "x\ny"};
  for (const char* text : texts) {
    const std::string command = "printf '[%s]' " + QuoteForShell(text) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    EXPECT_EQ(output, std::string("[") + text + "]") << text;
  }
}

}  // namespace
}  // namespace morva
