// Hands each preview figure to the plane rasteriser in the current drawing
// colour, then tells the screen the plane changed.
#include "preview/plane_drawing.h"

#include "plane/plane_raster.h"

namespace morva {

// The colour stands before the coordinates here but after them in the rasteriser's call. Int and
// float convert into each other without an error, so swapped arguments would still compile.
void DrawPreviewLine(GraphicsPlane& plane, int color, float x1, float y1, float x2, float y2,
                     uint16_t pattern) {
  DrawWorldLine(plane, kPreviewViewport, x1, y1, x2, y2, color, pattern);
}

void DrawPreviewBox(GraphicsPlane& plane, int color, float x1, float y1, float x2, float y2,
                    uint16_t pattern) {
  DrawWorldBox(plane, kPreviewViewport, x1, y1, x2, y2, color, pattern);
}

void DrawPreviewCircle(GraphicsPlane& plane, int color, float cx, float cy, float r) {
  DrawWorldCircle(plane, kPreviewViewport, cx, cy, r, color);
}

void DrawPreviewArc(GraphicsPlane& plane, int color, float cx, float cy, float r, float start,
                    float end) {
  DrawWorldArc(plane, kPreviewViewport, cx, cy, r, start, end, color);
}

void DrawPreviewCrossedBox(GraphicsPlane& plane, int color, float x1, float y1, float x2,
                           float y2) {
  DrawWorldCrossedBox(plane, kPreviewViewport, x1, y1, x2, y2, color);
}

// The colour is kept on the plane, not in this object, so it is shared with other code that sets
// it there: after SetUpPreview, figures come out in colour 2 until this is called.
void PlaneDrawing::SetDrawColor(int color) { screen_.Plane().SetDrawColor(color); }

// Reads the colour at each call, so a change affects later figures only. The update comes last,
// once the figure is in the plane.
void PlaneDrawing::DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) {
  GraphicsPlane& plane = screen_.Plane();
  DrawPreviewLine(plane, plane.DrawColor(), x1, y1, x2, y2, pattern);
  screen_.Update(false);
}

void PlaneDrawing::DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) {
  GraphicsPlane& plane = screen_.Plane();
  DrawPreviewBox(plane, plane.DrawColor(), x1, y1, x2, y2, pattern);
  screen_.Update(false);
}

void PlaneDrawing::DrawArc(float cx, float cy, float r) {
  GraphicsPlane& plane = screen_.Plane();
  DrawPreviewCircle(plane, plane.DrawColor(), cx, cy, r);
  screen_.Update(false);
}

// Passes start and end on unchanged, so their unit and direction are the rasteriser's; the
// overload without them draws a whole circle.
void PlaneDrawing::DrawArc(float cx, float cy, float r, float start, float end) {
  GraphicsPlane& plane = screen_.Plane();
  DrawPreviewArc(plane, plane.DrawColor(), cx, cy, r, start, end);
  screen_.Update(false);
}

void PlaneDrawing::DrawCrossedBox(float x1, float y1, float x2, float y2) {
  GraphicsPlane& plane = screen_.Plane();
  DrawPreviewCrossedBox(plane, plane.DrawColor(), x1, y1, x2, y2);
  screen_.Update(false);
}

}  // namespace morva
