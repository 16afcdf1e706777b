// The viewport as a square picture of the terminal's pixels, scaled from
// the plane's 400 x 400 dots by nearest neighbour: each pixel takes the
// colour number of the one dot under its centre, so every pixel shows one
// of the eight colours exactly, and nothing is smoothed or blended.
#pragma once

#include <cstdint>
#include <vector>

#include "plane/viewport_geometry.h"
#include "platform/graphics_plane.h"

namespace morva {

// The viewport dot (0..399, from the viewport's left or top edge) that
// picture pixel `pixel` of a picture `side` pixels wide shows: the one
// under the pixel's centre.
constexpr int ViewportDotOfPixel(int pixel, int side) {
  return static_cast<int>((static_cast<int64_t>(2 * pixel + 1) * kViewportDots) / (2 * side));
}

struct ViewportPixels {
  int side = 0;
  std::vector<uint8_t> colors;  // colour numbers 0..7, row by row

  uint8_t At(int x, int y) const {
    return colors[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)];
  }
};

// The viewport of `plane` as `side` x `side` pixels (side at least 1).
ViewportPixels ScaleViewport(const GraphicsPlane& plane, int side);

}  // namespace morva
