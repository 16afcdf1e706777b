// The plane rasteriser's earlier form, the reference the faster one must
// match dot for dot. Same arguments and meaning as plane/plane_raster.h.
#pragma once

#include <cstdint>

#include "plane/plane_raster.h"
#include "platform/graphics_plane.h"

namespace morva::reference_raster {

// Rounds half up from the left edge: dots 100 to 200 over world 0 to 10 put x = 0.25 at 103.
double WorldToDotX(const PlaneViewport& view, double x);
double WorldToDotY(const PlaneViewport& view, double y);
// Scales by the x axis alone, so circles stay round in dots whatever the y scale.
double WorldToDotLength(const PlaneViewport& view, double length);
void FillViewport(GraphicsPlane& plane, const PlaneViewport& view, int color);
// The pattern starts at its high bit and counts dots the viewport hides: with three hidden, the
// first visible one tests 0x1000.
void DrawDotLine(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                 double y2, int color, uint16_t pattern);
void DrawWorldLine(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                   double y2, int color, uint16_t pattern);
void DrawWorldBox(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                  double y2, int color, uint16_t pattern);
void DrawWorldCircle(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy,
                     double r, int color);
// Angles are radians, counter-clockwise; a negative one counts by its magnitude and also draws the
// radius to that end.
void DrawWorldArc(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy, double r,
                  double start, double end, int color);

}  // namespace morva::reference_raster
