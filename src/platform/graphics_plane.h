// The 640 x 400 graphics plane behind the text screen: a plain grid of
// colour numbers 0..7 and the current drawing colour. Drawing operations
// (viewport, world window, patterned lines, boxes, arcs) build on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace morva {

class GraphicsPlane {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 400;

  // Every dot black (0).
  void Clear() {
    dots_.fill(0);
    ++generation_;
  }
  void SetDrawColor(int color) { draw_color_ = color & 7; }
  int DrawColor() const { return draw_color_; }

  uint8_t Dot(int x, int y) const { return dots_[static_cast<size_t>(y * kWidth + x)]; }
  void SetDot(int x, int y, uint8_t color) {
    dots_[static_cast<size_t>(y * kWidth + x)] = color;
    ++generation_;
  }
  const uint8_t* Dots() const { return dots_.data(); }
  // For the rasterisers: they write rows straight into the grid and call
  // MarkChanged once per figure instead of once per dot.
  uint8_t* MutableDots() { return dots_.data(); }
  void MarkChanged() { ++generation_; }
  // Grows with every change, so a display can tell whether to redraw.
  uint64_t Generation() const { return generation_; }

 private:
  std::array<uint8_t, kWidth * kHeight> dots_{};
  int draw_color_ = 7;
  uint64_t generation_ = 0;
};

}  // namespace morva
