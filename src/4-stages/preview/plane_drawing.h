// The preview's drawing operations on the console's graphics plane, in the
// world units of the preview viewport. Each figure is followed by a display
// update, so a terminal can show the page building up (it limits the rate).
#pragma once

#include <cstdint>

#include "platform/drawing.h"

namespace morva {

class Console;

class PlaneDrawing final : public Drawing {
 public:
  explicit PlaneDrawing(Console& console) : console_(console) {}

  void SetDrawColor(int color) override;
  void DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) override;
  void DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) override;
  void DrawArc(float cx, float cy, float r) override;
  void DrawArc(float cx, float cy, float r, float start, float end) override;

 private:
  Console& console_;
};

}  // namespace morva
