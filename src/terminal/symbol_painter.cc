// Painting the viewport in symbols. A cell shows two colours, so the finer
// forms give each cell the page's colour as background and its most
// significant figure colour as foreground; each dot of a character (a
// sub-dot) covers a block of plane dots and is set where any dot of the
// block has the foreground colour, so a one-dot line never fades into the
// page and the dotted 10 mm grid shows as dotted lines.
#include "terminal/symbol_painter.h"

#include <cstdint>
#include <string>

#include "plane/viewport_geometry.h"
#include "text/encoding.h"

namespace morva {
namespace {

constexpr uint8_t kPageColor = 7;
constexpr uint8_t kGridColor = 3;

std::string Utf8(unsigned code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

// Bit 0 is the top-left sub-dot, then along the rows: bit row * 2 + column.
std::string BrailleGlyph(unsigned bits) {
  // Braille numbers its dots down the left column (1 2 3), down the right
  // (4 5 6), then the bottom row (7 8).
  constexpr int kDotOf[8] = {0, 3, 1, 4, 2, 5, 6, 7};
  unsigned pattern = 0;
  for (int i = 0; i < 8; ++i) {
    if (bits & (1u << i)) pattern |= 1u << kDotOf[i];
  }
  return pattern == 0 ? " " : Utf8(0x2800 + pattern);
}

std::string SextantGlyph(unsigned bits) {
  // The sextant block leaves out the patterns that exist as blocks already:
  // the left half (bits 0, 2, 4), the right half and the full cell.
  constexpr unsigned kLeftHalf = 21;
  constexpr unsigned kRightHalf = 42;
  if (bits == 0) return " ";
  if (bits == 63) return "\u2588";
  if (bits == kLeftHalf) return "\u258C";
  if (bits == kRightHalf) return "\u2590";
  return Utf8(0x1FB00 + bits - 1 - (bits > kLeftHalf ? 1 : 0) - (bits > kRightHalf ? 1 : 0));
}

struct SubDots {
  int columns;
  int rows;
  std::string (*glyph)(unsigned bits);
};

// Where sub-dot i of `parts` begins along a cell side of `length` dots: the
// 16 dots of a cell's height go into three rows as 5, 6 and 5.
int SubDotEdge(int i, int parts, int length) { return (length * i + parts / 2) / parts; }

void PaintCell(const GraphicsPlane& plane, const SubDots& form, int left, int top,
               SymbolCell& out) {
  // The colours present in each sub-dot's block, and the dots of each colour.
  uint8_t present[8] = {};
  int count[8] = {};
  for (int r = 0; r < form.rows; ++r) {
    const int y_end = top + SubDotEdge(r + 1, form.rows, kCellDotsHigh);
    for (int y = top + SubDotEdge(r, form.rows, kCellDotsHigh); y < y_end; ++y) {
      const uint8_t* row = plane.Dots() + y * GraphicsPlane::kWidth + left;
      for (int c = 0; c < form.columns; ++c) {
        uint8_t& here = present[r * form.columns + c];
        const int x_end = SubDotEdge(c + 1, form.columns, kCellDotsWide);
        for (int x = SubDotEdge(c, form.columns, kCellDotsWide); x < x_end; ++x) {
          const uint8_t color = row[x] & 7;
          ++count[color];
          here = static_cast<uint8_t>(here | 1u << color);
        }
      }
    }
  }
  // The page's white is the background wherever it shows; a cell without
  // it takes its commonest colour.
  int background = kPageColor;
  if (count[kPageColor] == 0) {
    for (int c = 0; c < 8; ++c) {
      if (count[c] > count[background]) background = c;
    }
  }
  // The foreground: the figure colour with most dots, the grid's cyan only
  // where no figure is, so a figure is never lost to the grid.
  int foreground = -1;
  for (int c = 0; c < 8; ++c) {
    if (c == background || c == kGridColor || count[c] == 0) continue;
    if (foreground < 0 || count[c] > count[foreground]) foreground = c;
  }
  if (foreground < 0 && background != kGridColor && count[kGridColor] > 0) foreground = kGridColor;
  unsigned bits = 0;
  for (int i = 0; foreground >= 0 && i < form.rows * form.columns; ++i) {
    if (present[i] & (1u << foreground)) bits |= 1u << i;
  }
  out.glyph = form.glyph(bits);
  out.fg = AnsiColor(foreground >= 0 ? foreground : background);
  out.bg = AnsiColor(background);
}

void PaintFine(const GraphicsPlane& plane, const SubDots& form, ViewportSymbols& cells) {
  for (int row = 0; row < kViewportRows; ++row) {
    for (int column = 0; column < kViewportColumns; ++column) {
      PaintCell(plane, form, kViewportLeftDot + column * kCellDotsWide, row * kCellDotsHigh,
                cells[static_cast<size_t>(row * kViewportColumns + column)]);
    }
  }
}

// Half blocks, for fonts without the finer characters: each cell is an
// upper half block, the colour of its top 8 x 8 dots over that of its
// bottom ones. A half takes the colour that draws most in it, the grid's
// cyan only where a solid line crosses it (six dots of one row or column:
// the dotted fine grid would fill every half), else the white of the page.
constexpr int kHalf = 8;
constexpr int kSolidGridDots = 6;  // of the eight dots of a row or column

uint8_t HalfCellColor(const GraphicsPlane& plane, int left_dot, int top_dot) {
  int counts[8] = {};
  int grid_rows[kHalf] = {};
  int grid_columns[kHalf] = {};
  for (int y = 0; y < kHalf; ++y) {
    for (int x = 0; x < kHalf; ++x) {
      const uint8_t dot = plane.Dot(left_dot + x, top_dot + y) & 7;
      ++counts[dot];
      if (dot == kGridColor) {
        ++grid_rows[y];
        ++grid_columns[x];
      }
    }
  }
  uint8_t color = kPageColor;
  for (int i = 0; i < kHalf; ++i) {
    if (grid_rows[i] >= kSolidGridDots || grid_columns[i] >= kSolidGridDots) color = kGridColor;
  }
  int best = 0;
  for (uint8_t c = 0; c < 8; ++c) {
    if (c == kPageColor || c == kGridColor || counts[c] <= best) continue;
    best = counts[c];
    color = c;
  }
  return color;
}

void PaintHalfBlocks(const GraphicsPlane& plane, ViewportSymbols& cells) {
  for (int row = 0; row < kViewportRows; ++row) {
    for (int column = 0; column < kViewportColumns; ++column) {
      SymbolCell& cell = cells[static_cast<size_t>(row * kViewportColumns + column)];
      const int left = kViewportLeftDot + column * kCellDotsWide;
      const uint8_t top = HalfCellColor(plane, left, row * kCellDotsHigh);
      const uint8_t bottom = HalfCellColor(plane, left, row * kCellDotsHigh + kHalf);
      cell.glyph = top == bottom ? " " : "\u2580";
      cell.fg = AnsiColor(top);
      cell.bg = AnsiColor(bottom);
    }
  }
}

}  // namespace

void PaintViewportSymbols(const GraphicsPlane& plane, SymbolStyle style, ViewportSymbols& cells) {
  switch (style) {
    case SymbolStyle::kBraille:
      PaintFine(plane, SubDots{2, 4, BrailleGlyph}, cells);
      return;
    case SymbolStyle::kSextant:
      PaintFine(plane, SubDots{2, 3, SextantGlyph}, cells);
      return;
    case SymbolStyle::kHalfBlocks:
      PaintHalfBlocks(plane, cells);
      return;
  }
}

}  // namespace morva
