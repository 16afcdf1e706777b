// The terminal's replies to the start's questions, read out of bytes that
// come in pieces with typed keys around them.
#include "terminal/terminal_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morva {
namespace {

// Checks how terminal replies are told apart from typed keys and what is learned from them. A
// ReplyReader takes the reads in order through Feed, which appends keys to the typed text, and
// Finish then closes the input before Answer is compared. MatchReply is tested alone on the front
// of a byte string, and AnsweredCellSize turns an answer and a window size into the pixels of one
// cell.
TEST(TerminalReplies, SeparatesRepliesFromTypedKeys) {
  struct Case {
    const char* name;
    // Each element is one read, so a reply may be split anywhere, even between the escape and the
    // backslash that end a string.
    std::vector<std::string> reads;
    std::string typed;
    // Fields a case does not name keep their defaults, and the whole struct is compared, so an
    // unexpected extra finding fails too.
    TerminalAnswer answer;
  };
  // 603 bytes without an end, all of which must come back as typed text.
  const std::string long_string = "\x1b_G" + std::string(600, 'a');
  // Its end comes one byte past the limit, whole or in two reads.
  const std::string over_limit = "\x1b_G" + std::string(508, 'a') + "\x1b\\";
  // clang-format off
  const Case cases[] = {
      {"no answer", {}, "", {}},
      {"device attributes without sixel", {"\x1b[?62;22c"}, "", {.device_attributes = true}},
      {"device attributes with sixel", {"\x1b[?63;1;2;4;6;9c"}, "", {.device_attributes = true, .sixel = true}},
      {"the terminal's class 4 is no attribute", {"\x1b[?4;6c"}, "", {.device_attributes = true}},
      {"kitty answers OK before the attributes", {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c"}, "",
       {.device_attributes = true, .kitty = true}},
      {"kitty error", {"\x1b_Gi=31;EINVAL:bad image\x1b\\"}, "", {}},
      {"an OK for another image", {"\x1b_Gi=7;OK\x1b\\"}, "", {}},
      {"cell size", {"\x1b[6;20;10t"}, "", {.cell_width = 10, .cell_height = 20}},
      {"text area size", {"\x1b[4;500;800t"}, "", {.area_width = 800, .area_height = 500}},
      {"a size of nothing", {"\x1b[6;0;0t"}, "", {}},
      {"replies split across reads", {"\x1b", "[?6", "2;4", "c\x1b_Gi=3", "1;OK\x1b", "\\"}, "",
       {.device_attributes = true, .sixel = true, .kitty = true}},
      {"keys around and between replies", {"ab\x1b[6;20;10tq\x1b[?62c", "z"}, "abqz",
       {.device_attributes = true, .cell_width = 10, .cell_height = 20}},
      {"cursor and function keys stay keys", {"\x1b[A\x1b[6~\x1b[15~\x1b[4~\x1bOP"},
       "\x1b[A\x1b[6~\x1b[15~\x1b[4~\x1bOP", {}},
      {"a key cut by a read", {"\x1b[", "B"}, "\x1b[B", {}},
      {"escape pressed before the reply", {"\x1b", "\x1b[?62c"}, "\x1b", {.device_attributes = true}},
      {"Japanese typed meanwhile", {"\xe3\x81", "\x82\x1b[?62c"}, "\xe3\x81\x82", {.device_attributes = true}},
      {"the start of a reply that never ends", {"z\x1b[?62"}, "z\x1b[?62", {}},
      {"an endless string is no reply", {long_string}, long_string, {}},
      {"a string past the limit is no reply", {over_limit}, over_limit, {}},
      {"nor when it comes in pieces", {over_limit.substr(0, 512), "\\"}, over_limit, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new reader for each case, because it carries an unfinished reply from one read to the
    // next.
    ReplyReader reader;
    std::string typed;
    for (const std::string& bytes : c.reads) reader.Feed(bytes, typed);
    // Needed before the comparison: in "z\x1b[?62" the unfinished reply becomes typed text only
    // once no more input can complete it.
    reader.Finish(typed);
    EXPECT_EQ(typed, c.typed) << c.name;
    EXPECT_EQ(reader.Answer(), c.answer) << c.name;
  }
}

// The key reader drops a late reply and must tell at once a key that can
// never become one.
TEST(TerminalReplies, TellsKeysFromTheStartOfAReply) {
  struct Case {
    std::string bytes;
    // "\x1b[6" is partial because ";20;10t" could still follow, while "\x1b[6~" is a key and can
    // be settled at once.
    ReplyScan scan;
    // Bytes of a complete reply, otherwise 0. For "\x1b[?62;4cX" it is 8, which leaves the X for
    // the key decoder.
    size_t length;
  };
  // clang-format off
  const Case cases[] = {
      {"", ReplyScan::kNone, 0},
      {"a", ReplyScan::kNone, 0},
      {"\x1b", ReplyScan::kPartial, 0},
      {"\x1b[", ReplyScan::kPartial, 0},
      {"\x1b[6", ReplyScan::kPartial, 0},
      {"\x1b[6~", ReplyScan::kNone, 0},
      {"\x1b[1;5A", ReplyScan::kNone, 0},
      {"\x1b[?62;4", ReplyScan::kPartial, 0},
      {"\x1b[?62;4cX", ReplyScan::kComplete, 8},
      {"\x1b_", ReplyScan::kPartial, 0},
      {"\x1b_x", ReplyScan::kNone, 0},
      {"\x1b_Gi=31;OK\x1b", ReplyScan::kPartial, 0},
      {"\x1b_Gi=31;OK\x1bx", ReplyScan::kNone, 0},
      {"\x1b_Gi=31;\r", ReplyScan::kNone, 0},
      {"\x1bx", ReplyScan::kNone, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    const ReplyMatch match = MatchReply(c.bytes);
    EXPECT_EQ(match.scan, c.scan) << c.bytes.substr(1);
    EXPECT_EQ(match.length, c.length) << c.bytes.substr(1);
  }
}

// A reported cell size wins over the text area: 9 by 18 is kept although 800/80 and 500/25 would
// give 10 by 20. Without it the area is divided by the window's columns and rows.
TEST(TerminalReplies, CellSizeFromTheAnswer) {
  struct Case {
    const char* name;
    TerminalAnswer answer;
    int columns, rows;
    // 0 by 0 means the size is unknown. A window of 0 columns and rows must give this too instead
    // of dividing by zero, and so must an area of 40 by 10 pixels, too small to give each of 80 by
    // 25 cells one pixel.
    int width, height;
  };
  // clang-format off
  const Case cases[] = {
      {"cell size reply", {.cell_width = 9, .cell_height = 18, .area_width = 800, .area_height = 500}, 80, 25, 9, 18},
      {"text area shared among the cells", {.area_width = 800, .area_height = 500}, 80, 25, 10, 20},
      {"nothing said", {}, 80, 25, 0, 0},
      {"no window size", {.area_width = 800, .area_height = 500}, 0, 0, 0, 0},
      {"an area smaller than its cells", {.area_width = 40, .area_height = 10}, 80, 25, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    const CellPixels cell = AnsweredCellSize(c.answer, c.columns, c.rows);
    EXPECT_EQ(cell.width, c.width) << c.name;
    EXPECT_EQ(cell.height, c.height) << c.name;
  }
}

}  // namespace
}  // namespace morva
