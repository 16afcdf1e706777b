// Hands each preview figure to the plane rasteriser in the current drawing
// colour, then tells the screen the plane changed.
#include "plane_drawing.h"

#include "platform/graphics_plane.h"
#include "platform/plane_raster.h"

namespace morva {

// The colour is kept in the plane, not in this object, so a change affects only the figures drawn
// after it.
void PlaneDrawing::SetDrawColor(int color) { screen_.Plane().SetDrawColor(color); }

void PlaneDrawing::DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) {
  GraphicsPlane& plane = screen_.Plane();
  // The colour is read from the plane at each figure. Update has to follow the raster call, or the
  // screen would be told of a change before the line is in the plane.
  DrawWorldLine(plane, kPreviewViewport, x1, y1, x2, y2, plane.DrawColor(), pattern);
  screen_.Update(false);
}

void PlaneDrawing::DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) {
  GraphicsPlane& plane = screen_.Plane();
  DrawWorldBox(plane, kPreviewViewport, x1, y1, x2, y2, plane.DrawColor(), pattern);
  screen_.Update(false);
}

// The form without angles draws the whole circle; neither arc form takes a line pattern.
void PlaneDrawing::DrawArc(float cx, float cy, float r) {
  GraphicsPlane& plane = screen_.Plane();
  DrawWorldCircle(plane, kPreviewViewport, cx, cy, r, plane.DrawColor());
  screen_.Update(false);
}

void PlaneDrawing::DrawArc(float cx, float cy, float r, float start, float end) {
  GraphicsPlane& plane = screen_.Plane();
  DrawWorldArc(plane, kPreviewViewport, cx, cy, r, start, end, plane.DrawColor());
  screen_.Update(false);
}

}  // namespace morva
