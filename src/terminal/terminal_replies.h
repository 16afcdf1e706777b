// The answers to the questions the terminal console asks the terminal at
// its start (kTerminalQuery: can it show sixel or kitty pictures, how large
// is a cell in pixels), read out of the bytes the terminal sends, in which
// the user's typed keys may stand between and around the replies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/terminal_sequences.h"

namespace morva {

// What the terminal said of itself; zero where it said nothing.
struct TerminalAnswer {
  bool device_attributes = false;  // its last reply came
  bool sixel = false;              // attribute 4 among the device attributes
  bool kitty = false;              // the graphics query was answered OK
  int cell_width = 0;              // pixels of one cell
  int cell_height = 0;
  int area_width = 0;  // pixels of the whole text area
  int area_height = 0;

  bool operator==(const TerminalAnswer&) const = default;
};

enum class ReplyScan {
  kNone,      // the bytes at the front are no reply
  kPartial,   // they may be the start of one: more bytes decide
  kComplete,  // a whole reply of `length` bytes
};
struct ReplyMatch {
  ReplyScan scan = ReplyScan::kNone;
  size_t length = 0;
};

// Looks for a reply to kTerminalQuery at the front of `bytes`.
ReplyMatch MatchReply(std::string_view bytes);

// Takes what a complete reply (as MatchReply found it) says into `answer`.
void ApplyReply(std::string_view reply, TerminalAnswer& answer);

// Separates the replies from typed keys in bytes that come in pieces.
class ReplyReader {
 public:
  // Appends to `typed` the bytes that are no reply; the start of a reply cut
  // at the end of `bytes` waits for the next Feed.
  void Feed(std::string_view bytes, std::string& typed);
  // No more replies are awaited: bytes held back were typed.
  void Finish(std::string& typed);
  const TerminalAnswer& Answer() const { return answer_; }

 private:
  std::string held_;
  TerminalAnswer answer_;
};

struct CellPixels {
  int width = 0;  // 0: unknown
  int height = 0;
};

// The cell size from the answer: the cell size reply, else the text area's
// pixels shared among the terminal's `columns` and `rows`.
CellPixels AnsweredCellSize(const TerminalAnswer& answer, int columns, int rows);

}  // namespace morva
