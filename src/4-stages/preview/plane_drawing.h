// The preview's drawing operations on the screen's graphics plane, in the
// world units of the preview viewport. Each figure is followed by a display
// update, so a terminal can show the page building up (it limits the rate).
#pragma once

#include <cstdint>

#include "platform/drawing.h"
#include "platform/preview_screen.h"

namespace morva {

class PlaneDrawing final : public Drawing {
 public:
  explicit PlaneDrawing(PreviewScreen& screen) : screen_(screen) {}

  void SetDrawColor(int color) override;
  void DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) override;
  void DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) override;
  void DrawArc(float cx, float cy, float r) override;
  void DrawArc(float cx, float cy, float r, float start, float end) override;

 private:
  PreviewScreen& screen_;
};

}  // namespace morva
