// Where the viewport stands: its text cells over its plane dots, and the
// cells a picture of it covers on terminals with different cells.
#include "platform/viewport_geometry.h"

#include <gtest/gtest.h>

#include "platform/plane_raster.h"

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
    int columns;
  };
  // clang-format off
  const Case cases[] = {
      {10, 20, 48},  // 24 rows of 20 pixels: 480 pixels, 48 cells of 10
      {8, 16, 48},
      {11, 20, 44},  // 480 / 11 = 43.6: the last cell partly
      {9, 20, 50},   // 53.3 cells: no more than the viewport's 50
      {20, 20, 24},
      {0, 0, 24},    // nonsense cells count as one pixel, never divide by zero
  };
  // clang-format on
  for (const Case& c : cases) {
    const ViewportPicture picture = ViewportPictureCells(c.cell_width, c.cell_height);
    EXPECT_EQ(picture, (ViewportPicture{kViewportFirstColumn, c.columns, 24}))
        << c.cell_width << " x " << c.cell_height;
  }
}

}  // namespace
}  // namespace morva
