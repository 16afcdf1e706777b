// The visible form of printed texts: controls and bytes that are not UTF-8
// become "?", every other character stays as it is.
#include "text/visible_text.h"

#include <gtest/gtest.h>

#include "text/encoding.h"

namespace morva {
namespace {

// Feeds UTF-8 to VisibleUtf8 and Shift-JIS to VisibleText and compares the printable result. A
// valid control character gives one question mark even when it takes two bytes, as C1 controls do,
// while malformed input gives one for each byte: two for the cut sequence, three for the
// surrogate.
TEST(VisibleText, ControlsAndStrayBytesBecomeQuestionMarks) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string shown;
  } cases[] = {
      {"plain text", "chart.V5 -> chart.GRA", "chart.V5 -> chart.GRA"},
      {"Japanese, a frame character, an emoji", "波〜表─😀", "波〜表─😀"},
      {"an escape sequence", "X\x1b[31mRED.V5", "X?[31mRED.V5"},
      {"a bell, a tab, a line feed, a carriage return", "a\ab\tc\nd\re", "a?b?c?d?e"},
      {"DEL", "a\x7f", "a?"},
      {"C1 controls as UTF-8 (CSI, NEL)",
       "a\xc2\x9b"
       "31m\xc2\x85",
       "a?31m?"},
      {"the first character after C1", "\xc2\xa0", "\xc2\xa0"},
      {"a raw C1 byte",
       "a\x9b"
       "2J",
       "a?2J"},
      {"an overlong escape", "\xc0\x9b", "??"},
      {"a cut sequence", "a\xe3\x81", "a??"},
      {"a surrogate", "\xed\xa0\x80", "???"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "????"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VisibleUtf8(c.utf8), c.shown);
  }
}

// Shift-JIS lead bytes such as 0x95 lie in the range of raw C1 controls, so characters must be
// decoded before controls are replaced.
TEST(VisibleText, ShiftJisComesAsVisibleUtf8) {
  EXPECT_EQ(VisibleText(Sjis("表") + "\x1b[2J" + Sjis("図.V5")), "表?[2J図.V5");
}

}  // namespace
}  // namespace morva
