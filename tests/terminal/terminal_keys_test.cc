// The terminal's key decoder: characters, return, backspace and whole
// escape sequences.
#include "terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/encoding.h"

namespace morva {
namespace {

// Runs TakeKey over a table of raw input bytes and checks both the keys it cuts off the front and
// the bytes it leaves behind. TakeKey shortens the string it is given, so calling it until it
// returns nothing drains the input. What remains is the start of a key that still needs more
// bytes. Characters come out in Shift-JIS, and bytes without such a form come out raw behind an
// escape.
TEST(TerminalKeys, CutsBytesIntoKeys) {
  struct Case {
    const char* name;
    std::string bytes;
    // With true a lone escape counts as a finished key; with false the beginning "\x1b[1" yields
    // nothing and stays in the buffer.
    bool idle;
    std::vector<std::string> keys;  // Shift-JIS
    std::string left;               // bytes still waiting
  };
  // clang-format off
  const Case cases[] = {
      {"letters", "yN", true, {"y", "N"}, ""},
      {"return and line feed", "\r\n", true, {"\r", "\r"}, ""},
      {"backspace and DEL", "\x7f\x08", true, {"\b", "\b"}, ""},
      {"Japanese becomes Shift-JIS", "あｱ", true, {Sjis("あ"), Sjis("ｱ")}, ""},
      {"cursor key is one key", "\x1b[Ay", true, {"\x1b[A", "y"}, ""},
      {"function key with parameters", "\x1b[15~", true, {"\x1b[15~"}, ""},
      {"SS3 function key", "\x1bOP", true, {"\x1bOP"}, ""},
      {"lone escape when idle", "\x1b", true, {"\x1b"}, ""},
      {"escape waits for the rest", "\x1b[1", false, {}, "\x1b[1"},
      {"cut UTF-8 waits for the rest", "\xe3\x81", false, {}, "\xe3\x81"},
      {"a cut start before a letter does not wait", "\xe3y", false, {"\x1b\xe3", "y"}, ""},
      {"no Shift-JIS form comes behind an escape", "€", true, {"\x1b€"}, ""},
      {"stray byte is not a character", "\xb1y", true, {"\x1b\xb1", "y"}, ""},
      {"an endless sequence is cut", "\x1b[" + std::string(256, '1'), false,
       {"\x1b[" + std::string(254, '1'), "1", "1"}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    std::vector<std::string> keys;
    while (std::optional<std::string> key = TakeKey(bytes, c.idle)) keys.push_back(*key);
    EXPECT_EQ(keys, c.keys) << c.name;
    // Checked as well as the keys, so a byte that is neither delivered nor kept fails the case.
    EXPECT_EQ(bytes, c.left) << c.name;
  }
}

}  // namespace
}  // namespace morva
