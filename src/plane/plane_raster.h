// Drawing on the graphics plane: a viewport (a dot rectangle) with a world
// window over it, patterned lines, boxes, circles and arcs, all clipped to
// the viewport. Coordinates of any size are clipped before any stepping, so
// a figure far outside the window costs no more than one inside it.
#pragma once

#include <cstdint>

#include "plane/viewport_geometry.h"
#include "platform/graphics_plane.h"

namespace morva {

// A dot rectangle of the plane, both corners included, and the world window
// laid over it: world (world_left, world_top) falls on dot (left, top) and
// (world_right, world_bottom) on dot (right, bottom).
struct PlaneViewport {
  int left;
  int top;
  int right;
  int bottom;
  double world_left;
  double world_top;
  double world_right;
  double world_bottom;

  // The dots across and down, both edges included.
  constexpr int DotsWide() const { return right - left + 1; }
  constexpr int DotsHigh() const { return bottom - top + 1; }
};

// The preview's viewport: dots 240..639 x 0..399 (text columns 31 to 80),
// world 0..30000 in 0.01 mm with y growing downward.
constexpr PlaneViewport kPreviewViewport{
    kViewportLeftDot, 0,      kViewportLeftDot + kViewportDots - 1, kViewportDots - 1, 0.0, 0.0,
    30000.0,          30000.0};

// World to dots, to the nearest dot (half-way values go to the larger dot).
// The result may lie far outside the plane; it is a whole number as double.
double WorldToDotX(const PlaneViewport& view, double x);
double WorldToDotY(const PlaneViewport& view, double y);
// A world length in dots at the horizontal scale: circle radii, so a circle
// stays round.
double WorldToDotLength(const PlaneViewport& view, double length);

// Every dot of the viewport in one colour.
void FillViewport(GraphicsPlane& plane, const PlaneViewport& view, int color);

// A layer is a plane of its own whose dots start unset: no colour number,
// so laying it over a page changes only the dots its figures set. Figures
// never leave the viewport, so only its dots are cleared and laid over,
// and of those only the rows `first_row` to `last_row`, where the figures
// since the layer was cleared lie.
constexpr uint8_t kUnsetDot = 0xFF;
void ClearLayer(GraphicsPlane& layer, const PlaneViewport& view, int first_row, int last_row);
// Every dot of `layer` in those rows of the viewport that is set, onto `page`.
void LayOver(GraphicsPlane& page, const GraphicsPlane& layer, const PlaneViewport& view,
             int first_row, int last_row);

// Line patterns: one bit per dot, the most significant bit on a line's first
// dot, repeating every 16 dots along the line.
constexpr uint16_t kSolidPattern = 0xFFFF;
constexpr uint16_t kDottedPattern = 0x5555;

// A line between two dot positions (whole numbers, any size; not finite
// values draw nothing), clipped to the viewport. The pattern keeps its phase
// from the first end even where the start is clipped away.
void DrawDotLine(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                 double y2, int color, uint16_t pattern);

// The same between world points.
void DrawWorldLine(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                   double y2, int color, uint16_t pattern);
// The four sides of the axis-parallel rectangle with the opposite world
// corners (x1, y1) and (x2, y2), each side drawn from its smaller coordinate
// to its larger one, so its pattern lines up with grid lines drawn the same way.
void DrawWorldBox(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                  double y2, int color, uint16_t pattern);

// The solid box of DrawWorldBox with both its diagonals, from (x1, y1) to
// (x2, y2) and from (x2, y1) to (x1, y2): a character's placeholder.
void DrawWorldCrossedBox(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1,
                         double x2, double y2, int color);

// A solid circle of world radius r around (cx, cy), as a circle on the dot
// grid (the same radius in dots both ways) with no gaps between its dots.
// Radius 0 draws one dot; a negative or not finite radius draws nothing.
void DrawWorldCircle(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy,
                     double r, int color);
// Only the part from angle start to angle end (radians), counter-clockwise
// on the screen: the point at angle a is (cx + r cos a, cy - r sin a), above
// the centre for a = pi/2. A negative angle stands for its magnitude and
// adds a straight line from the centre to that end of the arc.
void DrawWorldArc(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy, double r,
                  double start, double end, int color);

}  // namespace morva
