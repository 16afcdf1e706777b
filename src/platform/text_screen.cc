// The text screen model: printing with wrap and scroll, double-byte
// characters over two cells, and the read-back helpers for tests.
#include "platform/text_screen.h"

#include <algorithm>

#include "text/error.h"
#include "text/text_rules.h"

namespace morva {

bool IsClearCell(const TextCell& cell) {
  return cell.lead == ' ' && !cell.wide && !cell.continuation && (cell.color & 8) == 0;
}

void TextScreen::Clear() {
  cells_.fill(TextCell{});
  cursor_ = CursorPosition{};
  ++generation_;
}

void TextScreen::MoveCursor(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    RaiseError(kIllegalArgument, "MoveCursor");
  }
  cursor_ = CursorPosition{row, column};
}

void TextScreen::SetColor(int color) {
  if (color < 0 || color > 31) RaiseError(kIllegalArgument, "SetTextColor");
  color_ = color;
}

void TextScreen::PlaceCursor(CursorPosition position) {
  cursor_.row = std::clamp(position.row, 1, kScreenRows);
  cursor_.column = std::clamp(position.column, 1, kScreenColumns + 1);
}

const TextCell& TextScreen::Cell(int row, int column) const {
  return cells_[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
}

TextCell& TextScreen::At(int row, int column) {
  return cells_[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
}

// The cursor to the start of the next row, scrolling the screen up when it
// stands on the last row.
void TextScreen::NextRow() {
  cursor_.column = 1;
  if (cursor_.row < kScreenRows) {
    ++cursor_.row;
    return;
  }
  std::copy(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kScreenColumns, cells_.end(), TextCell{});
  ++scroll_count_;
  ++generation_;
}

// Before a cell is overwritten: the other half of a double-byte character
// that covers it becomes a blank.
void TextScreen::BlankPartner(int row, int column) {
  TextCell& cell = At(row, column);
  if (cell.continuation && column > 1) {
    TextCell& lead = At(row, column - 1);
    lead = TextCell{' ', 0, false, false, lead.color};
  } else if (cell.wide && column < kScreenColumns) {
    TextCell& rest = At(row, column + 1);
    rest = TextCell{' ', 0, false, false, rest.color};
  }
}

void TextScreen::PutCharacter(char lead, char trail, bool wide) {
  const int width = wide ? 2 : 1;
  if (cursor_.column + width - 1 > kScreenColumns) NextRow();
  const int row = cursor_.row;
  const int column = cursor_.column;
  for (int c = column; c < column + width; ++c) BlankPartner(row, c);
  At(row, column) = TextCell{lead, trail, wide, false, static_cast<uint8_t>(color_)};
  if (wide) At(row, column + 1) = TextCell{' ', 0, false, true, static_cast<uint8_t>(color_)};
  cursor_.column += width;
  ++generation_;
}

void TextScreen::Print(std::string_view sjis, bool newline) {
  size_t i = 0;
  while (i < sjis.size()) {
    const size_t length = SjisCharLength(sjis, i);
    PutCharacter(sjis[i], length == 2 ? sjis[i + 1] : 0, length == 2);
    i += length;
  }
  if (newline) NextRow();
}

std::string TextScreen::TextAt(int row, int column, int length) const {
  std::string text;
  const int end = std::min(kScreenColumns + 1, column + length);
  for (int c = std::max(1, column); c < end; ++c) {
    const TextCell& cell = Cell(row, c);
    if (cell.continuation) continue;
    text += cell.lead;
    if (cell.wide) text += cell.trail;
  }
  return text;
}

std::string TextScreen::RowText(int row) const { return TextAt(row, 1, kScreenColumns); }

}  // namespace morva
