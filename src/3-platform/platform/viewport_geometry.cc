// The cells of the viewport's picture.
#include "viewport_geometry.h"

#include <algorithm>

namespace morva {

ViewportPicture ViewportPictureCells(int cell_width, int cell_height) {
  // A cell of no pixels (a terminal that reports nonsense) counts as one.
  const int width = std::max(cell_width, 1);
  const int height = std::max(cell_height, 1);
  ViewportPicture picture;
  picture.rows = kViewportRows - 1;
  const int side = picture.rows * height;
  picture.columns = std::min(kViewportColumns, (side + width - 1) / width);
  return picture;
}

}  // namespace morva
