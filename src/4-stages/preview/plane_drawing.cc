// Hands each preview figure to the plane rasteriser in the current drawing
// colour, then tells the console the plane changed.
#include "plane_drawing.h"

#include "platform/console.h"
#include "platform/graphics_plane.h"
#include "platform/plane_raster.h"

namespace morva {

void PlaneDrawing::SetDrawColor(int color) { console_.Plane().SetDrawColor(color); }

void PlaneDrawing::DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) {
  GraphicsPlane& plane = console_.Plane();
  DrawWorldLine(plane, kPreviewViewport, x1, y1, x2, y2, plane.DrawColor(), pattern);
  console_.Update(false);
}

void PlaneDrawing::DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) {
  GraphicsPlane& plane = console_.Plane();
  DrawWorldBox(plane, kPreviewViewport, x1, y1, x2, y2, plane.DrawColor(), pattern);
  console_.Update(false);
}

void PlaneDrawing::DrawArc(float cx, float cy, float r) {
  GraphicsPlane& plane = console_.Plane();
  DrawWorldCircle(plane, kPreviewViewport, cx, cy, r, plane.DrawColor());
  console_.Update(false);
}

void PlaneDrawing::DrawArc(float cx, float cy, float r, float start, float end) {
  GraphicsPlane& plane = console_.Plane();
  DrawWorldArc(plane, kPreviewViewport, cx, cy, r, start, end, plane.DrawColor());
  console_.Update(false);
}

}  // namespace morva
