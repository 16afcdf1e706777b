// Environment values arrive as the host holds them, and as Shift-JIS.
#include "posix/posix_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "text/encoding.h"

namespace morva {
namespace {

TEST(PosixEnvironment, ValuesAreShiftJisAndUnusableOnesReadAsUnset) {
  struct Case {
    const char* utf8_value;  // nullptr: not set
    std::string expected;
  } cases[] = {
      {nullptr, ""},
      {"", ""},
      {"/home/u/morva", "/home/u/morva"},
      {"/home/u/設定", Sjis("/home/u/設定")},
      {"/home/\xF0\x9F\x98\x80", ""},  // an emoji has no Shift-JIS form
      {"/home/\xFF", ""},              // not UTF-8
  };
  PosixEnvironment environment;
  for (const Case& c : cases) {
    if (c.utf8_value == nullptr) {
      unsetenv("MORVA_TEST_VALUE");
    } else {
      setenv("MORVA_TEST_VALUE", c.utf8_value, 1);
    }
    EXPECT_EQ(environment.Get("MORVA_TEST_VALUE"), c.expected)
        << (c.utf8_value ? c.utf8_value : "unset");
    EXPECT_EQ(environment.GetHost("MORVA_TEST_VALUE"), c.utf8_value ? c.utf8_value : "");
  }
  unsetenv("MORVA_TEST_VALUE");
}

}  // namespace
}  // namespace morva
