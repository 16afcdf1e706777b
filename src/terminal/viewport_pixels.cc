// Nearest-neighbour scaling of the viewport: the dot of each picture column
// is found once, then every row copies its dots through that map.
#include "terminal/viewport_pixels.h"

namespace morva {

ViewportPixels ScaleViewport(const GraphicsPlane& plane, int side) {
  ViewportPixels pixels;
  pixels.side = side;
  const size_t width = static_cast<size_t>(side);
  pixels.colors.resize(width * width);
  std::vector<int> dot_of_column(width);
  for (int x = 0; x < side; ++x) {
    dot_of_column[static_cast<size_t>(x)] = kViewportLeftDot + ViewportDotOfPixel(x, side);
  }
  for (int y = 0; y < side; ++y) {
    const uint8_t* source = plane.Dots() + ViewportDotOfPixel(y, side) * GraphicsPlane::kWidth;
    uint8_t* row = pixels.colors.data() + static_cast<size_t>(y) * width;
    for (size_t x = 0; x < width; ++x) row[x] = source[dot_of_column[x]] & 7;
  }
  return pixels;
}

}  // namespace morva
