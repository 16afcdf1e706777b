// The plane rasteriser as it was before its loops were specialised, kept
// whole so the tests can hold today's dots against these, figure by figure.
// Lines step every dot with one branch per minor step; circles take a
// square root per visible column and row and test every dot against the arc.
#include "support/reference_plane_raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>

namespace morva {
namespace reference_raster {

namespace {

using Wide = __int128;

// Dot positions are kept within +-2^40 so the exact line set-up fits in
// 128 bits; segments reaching further are first cut to +-2^39 in floating
// point (such positions lie far beyond any page).
constexpr double kExactLimit = 1099511627776.0;   // 2^40
constexpr double kPreClipLimit = 549755813888.0;  // 2^39

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Slack for angles that arrive in single precision: 2*pi as a float lies
// just above 2*pi, and pi/2 as a float just beside the dot above the centre.
constexpr double kAngleSlack = 1e-6;

// The viewport cut to the plane, so no drawing can leave the dot grid.
struct DotRect {
  int left;
  int top;
  int right;
  int bottom;
};

DotRect VisibleRect(const PlaneViewport& view) {
  return DotRect{std::max(view.left, 0), std::max(view.top, 0),
                 std::min(view.right, GraphicsPlane::kWidth - 1),
                 std::min(view.bottom, GraphicsPlane::kHeight - 1)};
}

double RoundToDot(double value) { return std::floor(value + 0.5); }

Wide FloorDiv(Wide a, Wide b) {  // b > 0
  Wide q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// Liang-Barsky: cuts the segment to the square [-limit, limit]^2 and rounds
// the new ends to dots; false when nothing of it lies inside. The edges are
// found from the parameters, but a cut point is computed from the end
// nearer to its edge and the slope, not as x1 + t * dx: with huge ends that
// would lose the point by far more than the square is wide. Every end comes
// back inside the square, whatever rounding did.
bool PreClip(double& x1, double& y1, double& x2, double& y2, double limit) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + limit, limit - x1, y1 + limit, limit - y1};
  const double edge[4] = {-limit, limit, -limit, limit};
  double t0 = 0.0;
  double t1 = 1.0;
  int edge0 = -1;
  int edge1 = -1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      if (t > t0) {
        t0 = t;
        edge0 = i;
      }
    } else {
      if (t < t0) return false;
      if (t < t1) {
        t1 = t;
        edge1 = i;
      }
    }
  }
  // The point where the segment meets the edge: on an x edge (0, 1) its y,
  // on a y edge its x, along the slope from the nearer end.
  const auto cut = [&](int on_edge, double& x, double& y) {
    const double at = edge[on_edge];
    if (on_edge < 2) {
      const bool first = std::fabs(x1 - at) <= std::fabs(x2 - at);
      x = at;
      y = first ? y1 + (at - x1) * (dy / dx) : y2 + (at - x2) * (dy / dx);
    } else {
      const bool first = std::fabs(y1 - at) <= std::fabs(y2 - at);
      y = at;
      x = first ? x1 + (at - y1) * (dx / dy) : x2 + (at - y2) * (dx / dy);
    }
  };
  double nx1 = x1;
  double ny1 = y1;
  double nx2 = x2;
  double ny2 = y2;
  if (edge0 >= 0) cut(edge0, nx1, ny1);
  if (edge1 >= 0) cut(edge1, nx2, ny2);
  x1 = std::clamp(RoundToDot(nx1), -limit, limit);
  y1 = std::clamp(RoundToDot(ny1), -limit, limit);
  x2 = std::clamp(RoundToDot(nx2), -limit, limit);
  y2 = std::clamp(RoundToDot(ny2), -limit, limit);
  return true;
}

// One axis of a line: where it starts, how far and which way it goes, and
// the visible range of dots along it.
struct LineAxis {
  int64_t start;
  int64_t length;  // |end - start|
  int sign;        // +1 or -1
  int lo;
  int hi;
};

// The Bresenham line from (x1, y1) to (x2, y2), |coordinates| <= 2^40. Step k
// along the major axis puts the minor axis at round-half-up(k * dN / dM)
// from its start; the steps whose dot is inside the rectangle form one
// range [k_lo, k_hi], found by division, and only those are walked.
void StepLine(GraphicsPlane& plane, const DotRect& rect, int64_t x1, int64_t y1, int64_t x2,
              int64_t y2, uint8_t color, uint16_t pattern) {
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  const LineAxis ax{x1, std::llabs(dx), dx < 0 ? -1 : 1, rect.left, rect.right};
  const LineAxis ay{y1, std::llabs(dy), dy < 0 ? -1 : 1, rect.top, rect.bottom};
  const bool x_major = ax.length >= ay.length;
  const LineAxis& major = x_major ? ax : ay;
  const LineAxis& minor = x_major ? ay : ax;
  const Wide d_major = major.length;
  const Wide d_minor = minor.length;

  Wide k_lo = 0;
  Wide k_hi = d_major;
  // Most lines of a page lie inside: every step visible, no divisions.
  const bool inside = x1 >= rect.left && x1 <= rect.right && x2 >= rect.left && x2 <= rect.right &&
                      y1 >= rect.top && y1 <= rect.bottom && y2 >= rect.top && y2 <= rect.bottom;
  if (!inside) {
    if (major.sign > 0) {
      k_lo = std::max<Wide>(k_lo, Wide{major.lo} - major.start);
      k_hi = std::min<Wide>(k_hi, Wide{major.hi} - major.start);
    } else {
      k_lo = std::max<Wide>(k_lo, Wide{major.start} - major.hi);
      k_hi = std::min<Wide>(k_hi, Wide{major.start} - major.lo);
    }
    // Visible minor offsets j (dots from the minor start, in its direction).
    const Wide j_lo = minor.sign > 0 ? Wide{minor.lo} - minor.start : Wide{minor.start} - minor.hi;
    const Wide j_hi = minor.sign > 0 ? Wide{minor.hi} - minor.start : Wide{minor.start} - minor.lo;
    if (j_hi < 0 || j_lo > d_minor) return;
    if (d_minor > 0) {
      // m(k) >= j <=> k >= ceil((2j - 1) dM / 2dN); m(k) <= j <=> k < (2j + 1) dM / 2dN.
      k_lo = std::max(k_lo, CeilDiv((2 * j_lo - 1) * d_major, 2 * d_minor));
      k_hi = std::min(k_hi, CeilDiv((2 * j_hi + 1) * d_major, 2 * d_minor) - 1);
    }
    if (k_lo > k_hi) return;
  }

  // The Bresenham state at step k_lo.
  const int64_t two_major = static_cast<int64_t>(2 * d_major);
  const int64_t two_minor = static_cast<int64_t>(2 * d_minor);
  int64_t minor_steps = 0;
  int64_t remainder = static_cast<int64_t>(d_major);  // the state at step 0
  if (k_lo > 0) {
    const Wide t = 2 * d_minor * k_lo + d_major;
    minor_steps = static_cast<int64_t>(FloorDiv(t, 2 * d_major));
    remainder = static_cast<int64_t>(t - Wide{minor_steps} * two_major);
  }
  const int major_at = static_cast<int>(major.start + major.sign * static_cast<int64_t>(k_lo));
  const int minor_at = static_cast<int>(minor.start + minor.sign * minor_steps);
  const int x = x_major ? major_at : minor_at;
  const int y = x_major ? minor_at : major_at;
  const ptrdiff_t row = GraphicsPlane::kWidth;
  const ptrdiff_t major_stride = x_major ? major.sign : major.sign * row;
  const ptrdiff_t minor_stride = x_major ? minor.sign * row : minor.sign;

  uint8_t* dots = plane.MutableDots();
  ptrdiff_t index = static_cast<ptrdiff_t>(y) * row + x;
  unsigned phase = static_cast<unsigned>(static_cast<int64_t>(k_lo & 15));
  const int64_t count = static_cast<int64_t>(k_hi - k_lo) + 1;
  for (int64_t i = 0; i < count; ++i) {
    if (pattern & (0x8000u >> phase)) dots[index] = color;
    phase = (phase + 1) & 15u;
    index += major_stride;
    remainder += two_minor;
    if (remainder >= two_major) {
      remainder -= two_major;
      index += minor_stride;
    }
  }
}

void LineInRect(GraphicsPlane& plane, const DotRect& rect, double x1, double y1, double x2,
                double y2, uint8_t color, uint16_t pattern) {
  if (pattern == 0 || rect.left > rect.right || rect.top > rect.bottom) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return;
  }
  x1 = RoundToDot(x1);
  y1 = RoundToDot(y1);
  x2 = RoundToDot(x2);
  y2 = RoundToDot(y2);
  // Both ends beyond one side of the rectangle: nothing to draw. Exact, and
  // it spares the clipping below segments that lie wholly outside.
  if ((x1 < rect.left && x2 < rect.left) || (x1 > rect.right && x2 > rect.right) ||
      (y1 < rect.top && y2 < rect.top) || (y1 > rect.bottom && y2 > rect.bottom)) {
    return;
  }
  const double reach = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)});
  if (reach > kExactLimit && !PreClip(x1, y1, x2, y2, kPreClipLimit)) return;
  StepLine(plane, rect, static_cast<int64_t>(x1), static_cast<int64_t>(y1),
           static_cast<int64_t>(x2), static_cast<int64_t>(y2), color, pattern);
}

// A monotone stand-in for the angle of (x, y), y up: 0 to 4 counter-clockwise
// from the direction of growing x, one unit per quarter turn.
double PseudoAngle(double x, double y) {
  if (y >= 0.0) return x >= 0.0 ? y / (x + y) : 1.0 - x / (y - x);
  return x < 0.0 ? 2.0 - y / (-x - y) : 3.0 + x / (x - y);
}

// Which dots of a circle an arc keeps, in pseudo-angles.
struct ArcFilter {
  bool full;
  double start;  // pseudo-angle of the start
  double sweep;  // pseudo-angle from start to end, 0 to 4
};

bool KeepsDot(const ArcFilter& arc, double dx, double dy_up) {
  if (arc.full) return true;
  double rel = PseudoAngle(dx, dy_up) - arc.start;
  if (rel < 0.0) rel += 4.0;
  return rel <= arc.sweep + kAngleSlack || rel >= 4.0 - kAngleSlack;
}

// The circle of radius `radius` dots around dot (cx, cy), all whole numbers.
// The top and bottom octants take one dot per column at the nearest dot to
// the circle (what a midpoint circle chooses), the side octants one per row,
// each where its octant's axis is the longer step: 8-connected, no gaps.
void CircleInRect(GraphicsPlane& plane, const DotRect& rect, double cx, double cy, double radius,
                  const ArcFilter& arc, uint8_t color) {
  uint8_t* dots = plane.MutableDots();
  const auto plot = [&](double x, double y) {
    if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) return;
    if (!KeepsDot(arc, x - cx, cy - y)) return;
    dots[static_cast<ptrdiff_t>(y) * GraphicsPlane::kWidth + static_cast<ptrdiff_t>(x)] = color;
  };
  if (radius == 0.0) {
    if (cx >= rect.left && cx <= rect.right && cy >= rect.top && cy <= rect.bottom) {
      dots[static_cast<ptrdiff_t>(cy) * GraphicsPlane::kWidth + static_cast<ptrdiff_t>(cx)] = color;
    }
    return;
  }
  const auto offset = [radius](double d) {
    return RoundToDot(std::sqrt((radius - d) * (radius + d)));
  };
  // Columns: the dots above and below the centre.
  const double col_lo = std::max<double>(rect.left, cx - radius);
  const double col_hi = std::min<double>(rect.right, cx + radius);
  for (double x = col_lo; x <= col_hi; x += 1.0) {
    const double d = std::fabs(x - cx);
    const double f = offset(d);
    if (d > f) continue;
    plot(x, cy - f);
    plot(x, cy + f);
  }
  // Rows: the dots left and right of the centre.
  const double row_lo = std::max<double>(rect.top, cy - radius);
  const double row_hi = std::min<double>(rect.bottom, cy + radius);
  for (double y = row_lo; y <= row_hi; y += 1.0) {
    const double d = std::fabs(y - cy);
    const double f = offset(d);
    if (d > f) continue;
    plot(cx - f, y);
    plot(cx + f, y);
  }
}

// A circle or arc in dots: centre and radius already mapped.
void DrawDotArc(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy,
                double radius, const double* start, const double* end, int color) {
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) || radius < 0.0) return;
  ArcFilter arc{true, 0.0, 4.0};
  double s = 0.0;
  double e = kTwoPi;
  if (start != nullptr && end != nullptr) {
    if (!std::isfinite(*start) || !std::isfinite(*end)) return;
    // A magnitude up to the float just above 2*pi means a full turn; beyond
    // that (refused by the caller) it is taken modulo a turn.
    const auto magnitude = [](double a) {
      const double m = std::fabs(a);
      if (m <= kTwoPi * (1.0 + kAngleSlack)) return std::min(m, kTwoPi);
      return std::fmod(m, kTwoPi);
    };
    s = magnitude(*start);
    e = magnitude(*end);
    double sweep = e - s;
    if (sweep < 0.0) sweep += kTwoPi;
    if (sweep < kTwoPi) {
      arc.full = false;
      arc.start = PseudoAngle(std::cos(s), std::sin(s));
      double pseudo_sweep = PseudoAngle(std::cos(e), std::sin(e)) - arc.start;
      if (pseudo_sweep < 0.0) pseudo_sweep += 4.0;
      // Rounding at the cut (angle 0) must not turn a sliver into a whole
      // turn or a nearly whole turn into a sliver.
      if (sweep < std::numbers::pi / 2 && pseudo_sweep > 3.0) pseudo_sweep = 0.0;
      if (sweep > 1.5 * std::numbers::pi && pseudo_sweep < 1.0) pseudo_sweep = 4.0;
      arc.sweep = pseudo_sweep;
    }
  }
  const DotRect rect = VisibleRect(view);
  if (rect.left > rect.right || rect.top > rect.bottom) return;
  const uint8_t dot_color = static_cast<uint8_t>(color & 7);
  CircleInRect(plane, rect, cx, cy, radius, arc, dot_color);
  if (start != nullptr && end != nullptr) {
    const auto radius_line = [&](double angle) {
      LineInRect(plane, rect, cx, cy, cx + RoundToDot(radius * std::cos(angle)),
                 cy - RoundToDot(radius * std::sin(angle)), dot_color, kSolidPattern);
    };
    if (*start < 0.0) radius_line(s);
    if (*end < 0.0) radius_line(e);
  }
  plane.MarkChanged();
}

}  // namespace

double WorldToDotX(const PlaneViewport& view, double x) {
  return view.left + RoundToDot((x - view.world_left) * (view.right - view.left) /
                                (view.world_right - view.world_left));
}

double WorldToDotY(const PlaneViewport& view, double y) {
  return view.top + RoundToDot((y - view.world_top) * (view.bottom - view.top) /
                               (view.world_bottom - view.world_top));
}

double WorldToDotLength(const PlaneViewport& view, double length) {
  return RoundToDot(length * (view.right - view.left) / (view.world_right - view.world_left));
}

void FillViewport(GraphicsPlane& plane, const PlaneViewport& view, int color) {
  const DotRect rect = VisibleRect(view);
  if (rect.left > rect.right) return;
  uint8_t* dots = plane.MutableDots();
  for (int y = rect.top; y <= rect.bottom; ++y) {
    uint8_t* row = dots + static_cast<ptrdiff_t>(y) * GraphicsPlane::kWidth;
    std::fill(row + rect.left, row + rect.right + 1, static_cast<uint8_t>(color & 7));
  }
  plane.MarkChanged();
}

void DrawDotLine(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                 double y2, int color, uint16_t pattern) {
  LineInRect(plane, VisibleRect(view), x1, y1, x2, y2, static_cast<uint8_t>(color & 7), pattern);
  plane.MarkChanged();
}

void DrawWorldLine(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                   double y2, int color, uint16_t pattern) {
  reference_raster::DrawDotLine(plane, view, reference_raster::WorldToDotX(view, x1),
                                reference_raster::WorldToDotY(view, y1),
                                reference_raster::WorldToDotX(view, x2),
                                reference_raster::WorldToDotY(view, y2), color, pattern);
}

void DrawWorldBox(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                  double y2, int color, uint16_t pattern) {
  const double ax = reference_raster::WorldToDotX(view, x1);
  const double bx = reference_raster::WorldToDotX(view, x2);
  const double ay = reference_raster::WorldToDotY(view, y1);
  const double by = reference_raster::WorldToDotY(view, y2);
  // fmin/fmax keep the order of a pair with a NaN; the lines then drop it.
  const double left = std::fmin(ax, bx);
  const double right = std::fmax(ax, bx);
  const double top = std::fmin(ay, by);
  const double bottom = std::fmax(ay, by);
  const DotRect rect = VisibleRect(view);
  const uint8_t dot_color = static_cast<uint8_t>(color & 7);
  LineInRect(plane, rect, left, top, right, top, dot_color, pattern);
  LineInRect(plane, rect, right, top, right, bottom, dot_color, pattern);
  LineInRect(plane, rect, left, bottom, right, bottom, dot_color, pattern);
  LineInRect(plane, rect, left, top, left, bottom, dot_color, pattern);
  plane.MarkChanged();
}

void DrawWorldCircle(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy,
                     double r, int color) {
  if (!(r >= 0.0)) return;
  DrawDotArc(plane, view, reference_raster::WorldToDotX(view, cx),
             reference_raster::WorldToDotY(view, cy), reference_raster::WorldToDotLength(view, r),
             nullptr, nullptr, color);
}

void DrawWorldArc(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy, double r,
                  double start, double end, int color) {
  if (!(r >= 0.0)) return;
  DrawDotArc(plane, view, reference_raster::WorldToDotX(view, cx),
             reference_raster::WorldToDotY(view, cy), reference_raster::WorldToDotLength(view, r),
             &start, &end, color);
}

}  // namespace reference_raster
}  // namespace morva
