// The preview's drawing operations on the screen's graphics plane, in the
// world units of the preview viewport. Each figure is followed by a display
// update, so a terminal can show the page building up (it limits the rate).
#pragma once

#include <cstdint>

#include "platform/drawing.h"
#include "platform/graphics_plane.h"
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
  void DrawCrossedBox(float x1, float y1, float x2, float y2) override;

 private:
  PreviewScreen& screen_;
};

// The same figures on any plane of the screen's size in colour `color`,
// without a display update: the page's and the layers' one drawing code.
void DrawPreviewLine(GraphicsPlane& plane, int color, float x1, float y1, float x2, float y2,
                     uint16_t pattern);
void DrawPreviewBox(GraphicsPlane& plane, int color, float x1, float y1, float x2, float y2,
                    uint16_t pattern);
void DrawPreviewCircle(GraphicsPlane& plane, int color, float cx, float cy, float r);
void DrawPreviewArc(GraphicsPlane& plane, int color, float cx, float cy, float r, float start,
                    float end);
void DrawPreviewCrossedBox(GraphicsPlane& plane, int color, float x1, float y1, float x2, float y2);

}  // namespace morva
