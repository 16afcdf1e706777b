// The 80 x 25 text screen as a plain value: cells of Shift-JIS characters
// with colours, a cursor and the current colour. Consoles print into it and
// a renderer shows it; tests read it back as text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace morva {

// One column of the screen. A double-byte character sits in two cells: the
// first holds both bytes and is `wide`, the second is its continuation.
struct TextCell {
  char lead = ' ';  // the character's only or first byte
  char trail = 0;   // the second byte of a double-byte character
  bool wide = false;
  bool continuation = false;
  uint8_t color = 0;  // 0..31: colour, +8 reverse video, +16 blinking

  bool operator==(const TextCell&) const = default;
};

// A blank without colour: where the graphics plane shows through.
bool IsClearCell(const TextCell& cell);

// Where the next character goes. Column kScreenColumns + 1 means the last
// row position was filled and the next character starts the following row.
struct CursorPosition {
  int row = 1;
  int column = 1;
  bool operator==(const CursorPosition&) const = default;
};

class TextScreen {
 public:
  // Every cell blank without colour, cursor home; the colour stays.
  void Clear();
  // Rows 1..25, columns 1..80; anything else is error 5.
  void MoveCursor(int row, int column);
  // 0..31; anything else is error 5.
  void SetColor(int color);
  // Prints at the cursor in the current colour, wrapping at column 80 and
  // scrolling up past row 25; with `newline` the cursor then goes to the
  // start of the next row.
  void Print(std::string_view sjis, bool newline);

  int Color() const { return color_; }
  CursorPosition Cursor() const { return cursor_; }
  // Puts the cursor back where Cursor() reported it (line editing).
  void PlaceCursor(CursorPosition position);

  // 1-based cell access.
  const TextCell& Cell(int row, int column) const;
  int CellColor(int row, int column) const { return Cell(row, column).color; }
  // The Shift-JIS text of a whole row, trailing blanks included.
  std::string RowText(int row) const;
  // The Shift-JIS text of `length` columns from `column` on.
  std::string TextAt(int row, int column, int length) const;

  // Grows with every change of a cell, so a display can skip unchanged frames.
  uint64_t Generation() const { return generation_; }
  // How many rows have scrolled off the top so far.
  uint64_t ScrollCount() const { return scroll_count_; }

 private:
  TextCell& At(int row, int column);
  void PutCharacter(char lead, char trail, bool wide);
  void BlankPartner(int row, int column);
  void NextRow();

  std::array<TextCell, kScreenRows * kScreenColumns> cells_{};
  CursorPosition cursor_;
  int color_ = 7;
  uint64_t generation_ = 0;
  uint64_t scroll_count_ = 0;
};

}  // namespace morva
