// Where the preview viewport of the 640 x 400 graphics plane stands on the
// 80 x 25 text screen. Each text cell covers 8 x 16 plane dots, so the
// square viewport, dots 240..639 x 0..399, is text columns 31 to 80 of all
// 25 rows. The symbol painter, the picture painter, the renderer, the
// console and the plane's drawing all place it from these.
#pragma once

#include <cstddef>

#include "platform/console.h"
#include "platform/graphics_plane.h"

namespace morva {

// Plane dots of one text cell.
inline constexpr int kCellDotsWide = GraphicsPlane::kWidth / kScreenColumns;
inline constexpr int kCellDotsHigh = GraphicsPlane::kHeight / kScreenRows;

// The viewport in text cells.
inline constexpr int kViewportFirstColumn = 31;
inline constexpr int kViewportColumns = kScreenColumns - kViewportFirstColumn + 1;
inline constexpr int kViewportRows = kScreenRows;

// The viewport in plane dots: from dot kViewportLeftDot of row 0,
// kViewportDots wide and as many high.
inline constexpr int kViewportLeftDot = (kViewportFirstColumn - 1) * kCellDotsWide;
inline constexpr int kViewportDots = kViewportColumns * kCellDotsWide;
static_assert(kViewportDots == kViewportRows * kCellDotsHigh, "the viewport is square");
static_assert(kViewportLeftDot + kViewportDots == GraphicsPlane::kWidth,
              "it ends at the right edge");

// Whether a screen column (from 1) lies in the viewport.
constexpr bool InViewport(int column) {
  return column >= kViewportFirstColumn && column <= kScreenColumns;
}

// The place of screen cell (row, column), both from 1 and inside the
// viewport, among the viewport's cells counted row by row.
constexpr size_t ViewportCellIndex(int row, int column) {
  return static_cast<size_t>((row - 1) * kViewportColumns + (column - kViewportFirstColumn));
}

// The largest terminal cell a picture is made for, in pixels: more than a
// full-screen terminal of 80 x 25 cells has on a 5K display, and a picture
// of 3072 x 3072 pixels at most (a program of some 55 MB as sixels, 140 MB
// as a kitty picture), where a cell of a 16000 x 9000 pixel window or a
// nonsense reply would ask for gigabytes. A larger cell gets the picture
// of this one, which covers fewer cells.
inline constexpr int kMaxPictureCellWidth = 64;
inline constexpr int kMaxPictureCellHeight = 128;

// The text cells a pixel picture of the viewport covers on a terminal
// whose cells are `cell_width` x `cell_height` pixels, drawn from the
// viewport's top-left cell: a square of `side` pixels, as large as fits in
// the viewport's 50 columns and in one row short of the screen (a terminal
// moves the cursor below a sixel picture, and one on the last row would
// scroll the screen), so 24 rows at most; with the cell in pixels that the
// picture is made for, the terminal's kept between 1 and the largest.
struct ViewportPicture {
  int first_column = kViewportFirstColumn;
  int columns = 0;  // the columns it touches, the last one perhaps in part
  int rows = 0;     // the rows it may take
  int cell_width = 1;
  int cell_height = 1;
  int side = 0;  // pixels

  bool operator==(const ViewportPicture&) const = default;
};
ViewportPicture ViewportPictureCells(int cell_width, int cell_height);

}  // namespace morva
