// Reads symbol cells back as the terminal shows them, dot by dot, from the
// Unicode definitions of the characters: for the painter's tests and for
// the program that compares the text preview's forms.
#pragma once

#include <cstdint>
#include <string>

#include "terminal/terminal_renderer.h"

namespace morva {

// The code point of a one-character UTF-8 glyph; 0 for anything else.
inline uint32_t CodePoint(const std::string& glyph) {
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(glyph[i])); };
  if (glyph.size() == 1) return byte(0);
  if (glyph.size() == 3) return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  if (glyph.size() == 4) {
    return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
           (byte(3) & 0x3F);
  }
  return 0;
}

// Whether a symbol shows its foreground at dot (x, y) of its 8 x 16 dot
// cell; false for a character that is no symbol.
inline bool ShowsForeground(const std::string& glyph, int x, int y) {
  const uint32_t code = CodePoint(glyph);
  const int column = x / 4;
  if (code == 0x2580) return y < 8;  // upper half block
  if (code == 0x2588) return true;
  if (code == 0x258C) return column == 0;
  if (code == 0x2590) return column == 1;
  if (code >= 0x2800 && code <= 0x28FF) {
    // Dots 1 2 3 down the left column, 4 5 6 down the right, 7 8 below.
    const int row = y / 4;
    const int dot = row < 3 ? column * 3 + row : 6 + column;
    return (code - 0x2800) & (1u << dot);
  }
  if (code >= 0x1FB00 && code <= 0x1FB3B) {
    // Sextant n is the pattern n + 1 of the six dots, row by row, less the
    // left and right halves (21 and 42), which are block elements.
    uint32_t pattern = code - 0x1FB00 + 1;
    if (pattern >= 21) ++pattern;
    if (pattern >= 42) ++pattern;
    const int row = y < 5 ? 0 : y < 11 ? 1 : 2;
    return pattern & (1u << (row * 2 + column));
  }
  return false;
}

// The ANSI colour the terminal shows at plane dot (x, y) of the viewport.
inline uint8_t ShownColor(const ViewportSymbols& cells, int x, int y) {
  const int left = x - kViewportLeftDot;
  const SymbolCell& cell =
      cells[static_cast<size_t>(y / kCellDotsHigh * kViewportColumns + left / kCellDotsWide)];
  return ShowsForeground(cell.glyph, left % kCellDotsWide, y % kCellDotsHigh) ? cell.fg : cell.bg;
}

}  // namespace morva
