// Where the viewport stands: its text cells over its plane dots, and the
// cells a picture of it covers on terminals with different cells.
#include "plane/viewport_geometry.h"

#include <gtest/gtest.h>

#include "plane/plane_raster.h"

namespace morva {
namespace {

TEST(ViewportGeometry, TextCellsCoverTheViewportDots) {
  // The first viewport column starts at the viewport's left dot, the last
  // column and row end at its right and bottom dots.
  EXPECT_EQ((kViewportFirstColumn - 1) * kCellDotsWide, kPreviewViewport.left);
  EXPECT_EQ(kScreenColumns * kCellDotsWide - 1, kPreviewViewport.right);
  EXPECT_EQ(kViewportRows * kCellDotsHigh - 1, kPreviewViewport.bottom);
  EXPECT_EQ(kPreviewViewport.top, 0);

  struct Case {
    int row;
    int column;
    bool inside;
    size_t index;
  };
  // clang-format off
  const Case cases[] = {
      {1, 30, false, 0}, {1, 31, true, 0}, {1, 80, true, 49},
      {2, 31, true, 50}, {25, 80, true, 1249}, {25, 81, false, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(InViewport(c.column), c.inside) << c.row << "," << c.column;
    if (c.inside) {
      EXPECT_EQ(ViewportCellIndex(c.row, c.column), c.index) << c.row << "," << c.column;
    }
  }
}

TEST(ViewportGeometry, PictureIsSquareOneRowShortOfTheScreen) {
  struct Case {
    int cell_width;
    int cell_height;
    ViewportPicture picture;  // first column, columns, rows, the cell made for, side
  };
  // clang-format off
  const Case cases[] = {
      {10, 20, {31, 48, 24, 10, 20, 480}},  // 24 rows of 20 pixels: 480 pixels, 48 cells of 10
      {8, 16, {31, 48, 24, 8, 16, 384}},
      {11, 20, {31, 44, 24, 11, 20, 480}},  // 480 / 11 = 43.6: the last cell partly
      {9, 20, {31, 50, 24, 9, 20, 450}},    // no wider than the viewport's 50 cells: 450 square
      {9, 19, {31, 50, 24, 9, 19, 450}},    // xterm's usual font: 23.7 rows of 19
      {20, 20, {31, 24, 24, 20, 20, 480}},
      {0, 0, {31, 24, 24, 1, 1, 24}},      // nonsense cells count as one pixel, never divide by zero
      {-5, -7, {31, 24, 24, 1, 1, 24}},
      {64, 115, {31, 44, 24, 64, 115, 2760}},  // a full screen of 80 x 25 cells on a 5K display
      // A cell larger than any terminal's (a 16000 x 9000 pixel window, the
      // reply CSI 6;1000;500 t, the largest reply read) gets the picture of
      // the largest, at most 3072 pixels square, not one of gigabytes.
      {200, 360, {31, 48, 24, 64, 128, 3072}},
      {500, 1000, {31, 48, 24, 64, 128, 3072}},
      {100000, 100000, {31, 48, 24, 64, 128, 3072}},
      {1, 100000, {31, 50, 24, 1, 128, 50}},
      {100000, 1, {31, 1, 24, 64, 1, 24}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const ViewportPicture picture = ViewportPictureCells(c.cell_width, c.cell_height);
    EXPECT_EQ(picture, c.picture) << c.cell_width << " x " << c.cell_height;
    EXPECT_LE(picture.side, picture.columns * picture.cell_width);
    EXPECT_LE(picture.side, picture.rows * picture.cell_height);
    EXPECT_LE(picture.columns, kViewportColumns);
  }
}

}  // namespace
}  // namespace morva
