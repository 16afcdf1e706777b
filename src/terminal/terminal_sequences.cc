// The composed sequences: a cursor move and a cell's style.
#include "terminal/terminal_sequences.h"

namespace morva {
namespace {

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

void AppendCursorMove(std::string& out, int row, int column) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
}

void AppendCellStyle(std::string& out, uint8_t fg, uint8_t bg, bool reverse, bool blink) {
  out += "\x1b[0;3";
  AppendNumber(out, fg);
  out += ";4";
  AppendNumber(out, bg);
  if (reverse) out += ";7";
  if (blink) out += ";5";
  out += 'm';
}

}  // namespace morva
