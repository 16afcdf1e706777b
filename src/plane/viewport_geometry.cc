// The cells of the viewport's picture.
#include "plane/viewport_geometry.h"

#include <algorithm>

namespace morva {

ViewportPicture ViewportPictureCells(int cell_width, int cell_height) {
  // A cell of no pixels (a terminal that reports nonsense) counts as one.
  const int width = std::clamp(cell_width, 1, kMaxPictureCellWidth);
  const int height = std::clamp(cell_height, 1, kMaxPictureCellHeight);
  ViewportPicture picture;
  picture.cell_width = width;
  picture.cell_height = height;
  picture.rows = kViewportRows - 1;
  picture.side = std::min(picture.rows * height, kViewportColumns * width);
  picture.columns = (picture.side + width - 1) / width;
  return picture;
}

}  // namespace morva
