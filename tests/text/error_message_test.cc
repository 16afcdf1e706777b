#include <gtest/gtest.h>

#include <map>
#include <string>

#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

// Every message names the number it stands for, no two numbers share one,
// and a number the program never raises gets the "undefined" text.
TEST(ErrorMessageTest, EachNumberHasItsOwnMessage) {
  const std::string undefined = Sjis(
      "未定義のエラーが発生しました(ERR=?"
      "?)");
  std::map<std::string, int> numbers_of;
  for (int number = -1; number <= 300; ++number) {
    const std::string& message = ErrorMessage(number);
    if (message == undefined) continue;
    const std::string suffix = "(ERR=" + std::to_string(number) + ")";
    EXPECT_TRUE(message.ends_with(suffix)) << number << ": " << SjisToUtf8(message);
    const auto [earlier, first] = numbers_of.emplace(message, number);
    EXPECT_TRUE(first) << number << " shares the message of " << earlier->second;
  }
  for (const int number : {kSyntaxError, kReadPastEnd, kPathNotFound}) {
    EXPECT_NE(ErrorMessage(number), undefined) << number;
  }
  for (const int number : {0, 1, 3, 54, 77, 255, -1}) {
    EXPECT_EQ(ErrorMessage(number), undefined) << number;
  }
}

}  // namespace
}  // namespace morva
