// Rasterisers for the graphics plane. Lines are Bresenham lines whose
// visible step range is computed exactly in wide integers before stepping,
// so a clipped line has the same dots and pattern phase as the whole line.
// Circles are computed per visible column and row (the midpoint circle in
// closed form), so their cost is bounded by the viewport, not the radius.
#include "plane/plane_raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>

namespace morva {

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

// The viewport's rows from `first_row` to `last_row`.
DotRect VisibleRows(const PlaneViewport& view, int first_row, int last_row) {
  DotRect rect = VisibleRect(view);
  rect.top = std::max(rect.top, first_row);
  rect.bottom = std::min(rect.bottom, last_row);
  return rect;
}

double RoundToDot(double value) { return std::floor(value + 0.5); }

// One axis of the world to dot mapping: dot = origin + round((w - world_origin)
// * span / world_span), half-way values to the larger dot.
struct AxisMapping {
  double origin;
  double world_origin;
  double span;
  double world_span;
  double inverse;  // 1 / world_span, for the quick way
};

// The inverse of a window's width or height; the preview's, the window of
// nearly every figure, is known when compiling, and so costs no division.
// An inverse that lost precision to underflow is left out (not a number).
double InverseOf(double world_span, double preview_span) {
  const double inverse = world_span == preview_span ? 1.0 / preview_span : 1.0 / world_span;
  return std::isnormal(inverse) ? inverse : std::numeric_limits<double>::quiet_NaN();
}

AxisMapping XMapping(const PlaneViewport& view) {
  constexpr double kPreviewSpan = kPreviewViewport.world_right - kPreviewViewport.world_left;
  const double world_span = view.world_right - view.world_left;
  return {static_cast<double>(view.left), view.world_left,
          static_cast<double>(view.right - view.left), world_span,
          InverseOf(world_span, kPreviewSpan)};
}

AxisMapping YMapping(const PlaneViewport& view) {
  constexpr double kPreviewSpan = kPreviewViewport.world_bottom - kPreviewViewport.world_top;
  const double world_span = view.world_bottom - view.world_top;
  return {static_cast<double>(view.top), view.world_top,
          static_cast<double>(view.bottom - view.top), world_span,
          InverseOf(world_span, kPreviewSpan)};
}

// Lengths at the horizontal scale, from 0.
AxisMapping LengthMapping(AxisMapping mapping) {
  mapping.origin = 0.0;
  mapping.world_origin = 0.0;
  return mapping;
}

// The division rounded to a dot, mostly without dividing: the quotient by a
// multiplication with the inverse lies within a few units in the last place
// of the divided one, so where half a dot on lies farther than that from a
// whole number, both round to the same dot. Near a half-way value, and for
// values far off the plane, the division decides, out of line, so the
// quick way is inlined and the mappings of a figure's points overlap.
[[gnu::noinline]] double DividedToDot(const AxisMapping& mapping, double scaled) {
  return mapping.origin + RoundToDot(scaled / mapping.world_span);
}

inline double MapToDot(const AxisMapping& mapping, double w) {
  const double scaled = (w - mapping.world_origin) * mapping.span;
  const double quick = scaled * mapping.inverse + 0.5;
  // Far wider than the rounding for any value below 2^30.
  constexpr double kMargin = 0x1p-16;
  if (std::fabs(quick) < 0x1p30) {
    const auto toward_zero = static_cast<int64_t>(quick);
    const double part = quick - static_cast<double>(toward_zero);  // exact, in (-1, 1)
    const bool negative = part < 0.0;
    const double fraction = negative ? part + 1.0 : part;
    if (fraction > kMargin && fraction < 1.0 - kMargin) {
      return mapping.origin + static_cast<double>(toward_zero - (negative ? 1 : 0));
    }
  }
  return DividedToDot(mapping, scaled);
}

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

uint16_t RotatePattern(uint16_t pattern, unsigned by) {
  by &= 15u;
  return static_cast<uint16_t>((pattern << by) | (pattern >> ((16 - by) & 15u)));
}

// Where a line walk stands: the dot, the error term (kept in
// [-two_major, 0): a step that makes it non-negative also moves one dot
// along the minor axis) and the pattern turned so its high bit is this dot's.
struct LineWalker {
  ptrdiff_t index;
  int64_t error;
  uint16_t bits;
};

// Walks `count` dots of a Bresenham line from `at`, one step after the
// other: short lines, and those too long for the fixed-point walk below.
// The minor step is chosen by a mask, not a branch: it follows the slope,
// not a pattern a branch predictor could learn. Lines along an axis or a
// diagonal have a fixed stride, and a solid row is a plain fill.
template <bool kSolid>
void WalkLine(uint8_t* dots, LineWalker at, ptrdiff_t major_stride, ptrdiff_t minor_stride,
              int64_t two_major, int64_t two_minor, int64_t count, uint8_t color) {
  if (two_minor == 0 || two_minor == two_major) {
    const ptrdiff_t stride = two_minor == 0 ? major_stride : major_stride + minor_stride;
    ptrdiff_t index = at.index;
    if constexpr (kSolid) {
      if (stride == 1 || stride == -1) {
        const ptrdiff_t first = stride == 1 ? index : index - static_cast<ptrdiff_t>(count - 1);
        std::fill_n(dots + first, count, color);
        return;
      }
      for (int64_t i = 0; i < count; ++i, index += stride) dots[index] = color;
    } else {
      uint16_t bits = at.bits;
      for (int64_t i = 0; i < count; ++i, index += stride) {
        if (bits & 0x8000u) dots[index] = color;
        bits = RotatePattern(bits, 1);
      }
    }
    return;
  }
  const ptrdiff_t both_strides = major_stride + minor_stride;
  for (int64_t i = 0; i < count; ++i) {
    if constexpr (kSolid) {
      dots[at.index] = color;
    } else {
      if (at.bits & 0x8000u) dots[at.index] = color;
      at.bits = RotatePattern(at.bits, 1);
    }
    const int64_t next = at.error + two_minor;
    const int64_t stays = next >> 63;  // all ones when no minor step
    at.error = next - two_major + (two_major & stays);
    at.index += both_strides - (minor_stride & stays);
  }
}

// The minor offset of a line walk in fixed point, kFraction bits after the
// point: after i steps the dot lies floor(start + i * step) dots along the
// minor axis from the first. Each dot follows from its step number alone,
// with no chain of error terms from one dot to the next, so the processor
// computes several dots at once.
constexpr int kFraction = 40;
struct FixedSlope {
  uint64_t start;
  uint64_t step;
};

// Step i of a Bresenham walk whose error remainder starts at R (0 <= R <
// 2dM) moves floor((R + 2 i dN) / 2dM) dots along the minor axis. The fixed
// point `start` and `step` are R / 2dM and dN / dM rounded up by less than
// 3 units each, so the sum runs ahead of the exact value by less than
// 3 (i + 1) units and never behind it. The exact value is a fraction over
// 2dM: where it is not whole it lies at least 1 / 2dM below the next whole
// number, so while 3 (i + 1) units stay below 1 / 2dM, the whole parts agree.
// False for the lines too long for that, which walk the error terms.
bool FixedSlopeFor(int64_t major_length, int64_t minor_length, int64_t remainder, int64_t count,
                   FixedSlope& slope) {
  constexpr double kOne = 0x1p40;  // 2^kFraction
  const double two_major = 2.0 * static_cast<double>(major_length);
  // 3 count 2dM < 2^40, checked with room for the rounding of the product.
  if (3.0 * static_cast<double>(count) * two_major >= 0.5 * kOne) return false;
  const auto rounded_up = [](double value) { return static_cast<uint64_t>(value) + 2; };
  slope.step =
      rounded_up(static_cast<double>(minor_length) / static_cast<double>(major_length) * kOne);
  // A walk from the line's first end starts half-way: exactly 1/2.
  slope.start = remainder == major_length
                    ? uint64_t{1} << (kFraction - 1)
                    : rounded_up(static_cast<double>(remainder) / two_major * kOne);
  return true;
}

template <ptrdiff_t kMajor, ptrdiff_t kMinor>
void WalkSolidFixed(uint8_t* at, FixedSlope slope, int64_t count, uint8_t color) {
  const uint64_t step = slope.step;
  uint64_t offset = slope.start;
  const auto dot = [&](ptrdiff_t i, uint64_t minor) {
    at[i * kMajor + static_cast<ptrdiff_t>(minor >> kFraction) * kMinor] = color;
  };
  int64_t i = 0;
  for (; i + 4 <= count; i += 4, offset += 4 * step, at += 4 * kMajor) {
    dot(0, offset);
    dot(1, offset + step);
    dot(2, offset + 2 * step);
    dot(3, offset + 3 * step);
  }
  for (; i < count; ++i, offset += step, at += kMajor) dot(0, offset);
}

// A pattern repeats every 16 steps, so each 16 steps set the dots of the
// same steps: only those are computed.
template <ptrdiff_t kMajor, ptrdiff_t kMinor>
void WalkPatternFixed(uint8_t* at, FixedSlope slope, int64_t count, uint16_t bits, uint8_t color) {
  int steps[16];
  ptrdiff_t along[16];
  uint64_t minor_along[16];
  int set = 0;
  for (int s = 0; s < 16; ++s) {
    if ((bits & (0x8000u >> s)) == 0) continue;
    steps[set] = s;
    along[set] = s * kMajor;
    minor_along[set] = static_cast<uint64_t>(s) * slope.step;
    ++set;
  }
  uint64_t offset = slope.start;
  const auto dot = [&](int k) {
    at[along[k] + static_cast<ptrdiff_t>((offset + minor_along[k]) >> kFraction) * kMinor] = color;
  };
  int64_t i = 0;
  for (; i + 16 <= count; i += 16, offset += 16 * slope.step, at += 16 * kMajor) {
    for (int k = 0; k < set; ++k) dot(k);
  }
  for (int k = 0; k < set && steps[k] < count - i; ++k) dot(k);
}

template <ptrdiff_t kMajor, ptrdiff_t kMinor>
void WalkFixed(uint8_t* at, FixedSlope slope, int64_t count, uint16_t bits, uint8_t color) {
  if (bits == kSolidPattern) {
    WalkSolidFixed<kMajor, kMinor>(at, slope, count, color);
  } else {
    WalkPatternFixed<kMajor, kMinor>(at, slope, count, bits, color);
  }
}

// The fixed-point walk for the octant of the line, its strides known to
// the compiler: a step is an add, a shift and a store.
void WalkOctant(uint8_t* at, bool x_major, int major_sign, int minor_sign, FixedSlope slope,
                int64_t count, uint16_t bits, uint8_t color) {
  constexpr ptrdiff_t kRow = GraphicsPlane::kWidth;
  if (x_major) {
    if (major_sign > 0) {
      if (minor_sign > 0) return WalkFixed<1, kRow>(at, slope, count, bits, color);
      return WalkFixed<1, -kRow>(at, slope, count, bits, color);
    }
    if (minor_sign > 0) return WalkFixed<-1, kRow>(at, slope, count, bits, color);
    return WalkFixed<-1, -kRow>(at, slope, count, bits, color);
  }
  if (major_sign > 0) {
    if (minor_sign > 0) return WalkFixed<kRow, 1>(at, slope, count, bits, color);
    return WalkFixed<kRow, -1>(at, slope, count, bits, color);
  }
  if (minor_sign > 0) return WalkFixed<-kRow, 1>(at, slope, count, bits, color);
  return WalkFixed<-kRow, -1>(at, slope, count, bits, color);
}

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
  const int64_t two_major = 2 * major.length;
  const int64_t two_minor = 2 * minor.length;

  int64_t k_lo = 0;
  int64_t k_hi = major.length;
  int64_t minor_steps = 0;
  int64_t remainder = major.length;  // the state at step 0
  // Most lines of a page lie inside: every step visible, no divisions.
  const bool inside = x1 >= rect.left && x1 <= rect.right && x2 >= rect.left && x2 <= rect.right &&
                      y1 >= rect.top && y1 <= rect.bottom && y2 >= rect.top && y2 <= rect.bottom;
  if (!inside) {
    const Wide d_major = major.length;
    const Wide d_minor = minor.length;
    Wide lo = 0;
    Wide hi = d_major;
    if (major.sign > 0) {
      lo = std::max<Wide>(lo, Wide{major.lo} - major.start);
      hi = std::min<Wide>(hi, Wide{major.hi} - major.start);
    } else {
      lo = std::max<Wide>(lo, Wide{major.start} - major.hi);
      hi = std::min<Wide>(hi, Wide{major.start} - major.lo);
    }
    // Visible minor offsets j (dots from the minor start, in its direction).
    const Wide j_lo = minor.sign > 0 ? Wide{minor.lo} - minor.start : Wide{minor.start} - minor.hi;
    const Wide j_hi = minor.sign > 0 ? Wide{minor.hi} - minor.start : Wide{minor.start} - minor.lo;
    if (j_hi < 0 || j_lo > d_minor) return;
    if (d_minor > 0) {
      // m(k) >= j <=> k >= ceil((2j - 1) dM / 2dN); m(k) <= j <=> k < (2j + 1) dM / 2dN.
      lo = std::max(lo, CeilDiv((2 * j_lo - 1) * d_major, 2 * d_minor));
      hi = std::min(hi, CeilDiv((2 * j_hi + 1) * d_major, 2 * d_minor) - 1);
    }
    if (lo > hi) return;
    k_lo = static_cast<int64_t>(lo);
    k_hi = static_cast<int64_t>(hi);
    // The Bresenham state at step k_lo.
    if (k_lo > 0) {
      const Wide t = 2 * d_minor * lo + d_major;
      minor_steps = static_cast<int64_t>(FloorDiv(t, 2 * d_major));
      remainder = static_cast<int64_t>(t - Wide{minor_steps} * two_major);
    }
  }

  const int major_at = static_cast<int>(major.start + major.sign * k_lo);
  const int minor_at = static_cast<int>(minor.start + minor.sign * minor_steps);
  const int x = x_major ? major_at : minor_at;
  const int y = x_major ? minor_at : major_at;
  const ptrdiff_t row = GraphicsPlane::kWidth;
  const ptrdiff_t major_stride = x_major ? major.sign : major.sign * row;
  const ptrdiff_t minor_stride = x_major ? minor.sign * row : minor.sign;
  const ptrdiff_t index = static_cast<ptrdiff_t>(y) * row + x;
  const LineWalker start{index, remainder - two_major,
                         RotatePattern(pattern, static_cast<unsigned>(k_lo & 15))};
  const int64_t count = k_hi - k_lo + 1;
  // Below this many dots the division that sets up the fixed-point walk
  // costs more than it saves.
  constexpr int64_t kFixedWalkDots = 24;
  FixedSlope slope{};
  if (count >= kFixedWalkDots && two_minor != 0 && two_minor != two_major &&
      FixedSlopeFor(major.length, minor.length, remainder, count, slope)) {
    WalkOctant(plane.MutableDots() + index, x_major, major.sign, minor.sign, slope, count,
               start.bits, color);
    return;
  }
  if (pattern == kSolidPattern) {
    WalkLine<true>(plane.MutableDots(), start, major_stride, minor_stride, two_major, two_minor,
                   count, color);
  } else {
    WalkLine<false>(plane.MutableDots(), start, major_stride, minor_stride, two_major, two_minor,
                    count, color);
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

// The same for ends that are whole dots already, as the world mapping gives
// them: within 2^40 of the origin they need neither rounding nor cutting
// before the stepping, the cost that dominates a short line.
void LineBetweenDots(GraphicsPlane& plane, const DotRect& rect, double x1, double y1, double x2,
                     double y2, uint8_t color, uint16_t pattern) {
  const bool near = std::fabs(x1) <= kExactLimit && std::fabs(y1) <= kExactLimit &&
                    std::fabs(x2) <= kExactLimit && std::fabs(y2) <= kExactLimit;
  if (!near) {
    LineInRect(plane, rect, x1, y1, x2, y2, color, pattern);
    return;
  }
  if (pattern == 0 || rect.left > rect.right || rect.top > rect.bottom) return;
  if ((x1 < rect.left && x2 < rect.left) || (x1 > rect.right && x2 > rect.right) ||
      (y1 < rect.top && y2 < rect.top) || (y1 > rect.bottom && y2 > rect.bottom)) {
    return;
  }
  StepLine(plane, rect, static_cast<int64_t>(x1), static_cast<int64_t>(y1),
           static_cast<int64_t>(x2), static_cast<int64_t>(y2), color, pattern);
}

// The four sides of the box with the opposite dot corners (ax, ay) and
// (bx, by), each drawn from its smaller coordinate to its larger one.
void BoxBetweenDots(GraphicsPlane& plane, const DotRect& rect, double ax, double ay, double bx,
                    double by, uint8_t color, uint16_t pattern) {
  // fmin/fmax keep the order of a pair with a NaN; the lines then drop it.
  const double left = std::fmin(ax, bx);
  const double right = std::fmax(ax, bx);
  const double top = std::fmin(ay, by);
  const double bottom = std::fmax(ay, by);
  LineBetweenDots(plane, rect, left, top, right, top, color, pattern);
  LineBetweenDots(plane, rect, right, top, right, bottom, color, pattern);
  LineBetweenDots(plane, rect, left, bottom, right, bottom, color, pattern);
  LineBetweenDots(plane, rect, left, top, left, bottom, color, pattern);
}

// Whether the dot position (a whole number, or NaN: never) lies in `rect`.
bool DotInRect(const DotRect& rect, double x, double y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// The same box solid, both corners inside the rectangle: a solid line
// along a row or a column has every dot between its ends.
void SolidBoxInRect(GraphicsPlane& plane, double ax, double ay, double bx, double by,
                    uint8_t color) {
  const ptrdiff_t left = static_cast<ptrdiff_t>(std::min(ax, bx));
  const ptrdiff_t right = static_cast<ptrdiff_t>(std::max(ax, bx));
  const ptrdiff_t top = static_cast<ptrdiff_t>(std::min(ay, by));
  const ptrdiff_t bottom = static_cast<ptrdiff_t>(std::max(ay, by));
  constexpr ptrdiff_t kRow = GraphicsPlane::kWidth;
  uint8_t* dots = plane.MutableDots();
  std::fill(dots + top * kRow + left, dots + top * kRow + right + 1, color);
  std::fill(dots + bottom * kRow + left, dots + bottom * kRow + right + 1, color);
  for (ptrdiff_t y = top + 1; y < bottom; ++y) {
    dots[y * kRow + left] = color;
    dots[y * kRow + right] = color;
  }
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

// Radii up to this many dots are walked octant by octant; a larger circle
// (one whose centre lies far off the page, or that reaches far beyond it)
// is computed per visible column and row, so its cost stays bounded by the
// viewport, not the radius.
constexpr double kOctantRadiusLimit = 1024.0;

// The circle of radius `radius` dots around dot (cx, cy), all whole numbers.
// The top and bottom octants take one dot per column at the nearest dot to
// the circle (what a midpoint circle chooses), the side octants one per row,
// each where its octant's axis is the longer step: 8-connected, no gaps.
void CircleByColumnsAndRows(GraphicsPlane& plane, const DotRect& rect, double cx, double cy,
                            double radius, const ArcFilter& arc, uint8_t color) {
  uint8_t* dots = plane.MutableDots();
  const auto plot = [&](double x, double y) {
    if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) return;
    if (!KeepsDot(arc, x - cx, cy - y)) return;
    dots[static_cast<ptrdiff_t>(y) * GraphicsPlane::kWidth + static_cast<ptrdiff_t>(x)] = color;
  };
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

// How an arc treats the dots of one octant.
enum class OctantDots { kAll, kNone, kEach };

// The dots of an octant whose pseudo-angles lie in [low, high] against
// the arc: wholly kept, wholly left out, or to be tested dot by dot. The
// margin, far wider than any rounding of the pseudo-angles, leaves an
// octant the arc ends in, or nearly in, to the dot by dot test, so the
// answer never differs from testing every dot.
OctantDots ClassifyOctant(const ArcFilter& arc, double low, double high) {
  constexpr double kMargin = 1e-9;
  const double kept = arc.sweep + 2 * kAngleSlack;  // the kept span from start - slack
  if (kept >= 4.0 + kMargin) return OctantDots::kAll;
  const double span = high - low + 2 * kMargin;
  double from = low - kMargin - (arc.start - kAngleSlack);  // where the octant begins in it
  if (from < 0.0) from += 4.0;                              // start and low both lie in [0, 4]
  if (from + span <= kept - kMargin) return OctantDots::kAll;
  if (from > kept + kMargin && from + span < 4.0 - kMargin) return OctantDots::kNone;
  return OctantDots::kEach;
}

// The same dots for a radius of 1 to kOctantRadiusLimit dots and a centre
// within reach of the plane: each offset d from 0 up to the diagonal gives
// the height f = round(sqrt(r^2 - d^2)) of the circle over it, shared by
// the eight dots (+-d, +-f) and (+-f, +-d). The height follows from the one
// before without a square root: f is the whole number with
// f^2 - f < r^2 - d^2 <= f^2 + f, the same one the root rounds to for any
// radius below 2^25. kClip checks each dot against the rectangle; kArc
// keeps the dots of the arc, octant by octant where it can and dot by dot
// in the octants it ends in (and on the axes, d = 0, where two octants
// meet); a circle wholly inside and whole needs neither.
template <bool kClip, bool kArc>
void CircleByOctants(uint8_t* dots, const DotRect& rect, double cx, double cy, int64_t radius,
                     const ArcFilter& arc, uint8_t color) {
  const int64_t icx = static_cast<int64_t>(cx);
  const int64_t icy = static_cast<int64_t>(cy);
  // Off the axes (d from 1 up to the diagonal) each octant's pseudo-angles
  // run monotonically from its dot at d = 1 to its dot on the diagonal, so
  // those two bound them all. The octants in the order the loop plots
  // them, as (x - cx, cy - y) of the dot (d, f).
  OctantDots octant[8] = {OctantDots::kAll, OctantDots::kAll, OctantDots::kAll, OctantDots::kAll,
                          OctantDots::kAll, OctantDots::kAll, OctantDots::kAll, OctantDots::kAll};
  if constexpr (kArc) {
    const double r = static_cast<double>(radius);
    const auto height = [r](double d) { return RoundToDot(std::sqrt((r - d) * (r + d))); };
    double diagonal = std::floor(r / std::numbers::sqrt2);
    while (diagonal + 1.0 <= height(diagonal + 1.0)) diagonal += 1.0;
    while (diagonal > height(diagonal)) diagonal -= 1.0;
    if (diagonal >= 1.0) {
      const auto offsets = [](int which, double d, double f, double& dx, double& dy) {
        const double across[8] = {d, d, -d, -d, -f, f, -f, f};
        const double up[8] = {f, -f, f, -f, -d, -d, d, d};
        dx = across[which];
        dy = up[which];
      };
      // The two heights every octant shares.
      const double axis_height = height(1.0);
      const double diagonal_height = height(diagonal);
      for (int i = 0; i < 8; ++i) {
        double dx = 0.0;
        double dy = 0.0;
        offsets(i, 1.0, axis_height, dx, dy);
        const double near_axis = PseudoAngle(dx, dy);
        offsets(i, diagonal, diagonal_height, dx, dy);
        const double near_diagonal = PseudoAngle(dx, dy);
        octant[i] = ClassifyOctant(arc, std::min(near_axis, near_diagonal),
                                   std::max(near_axis, near_diagonal));
      }
    }
  }
  const auto plot = [&](int which, int64_t x, int64_t y, bool each) {
    if constexpr (kClip) {
      if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) return;
    }
    if constexpr (kArc) {
      const OctantDots kind = each ? OctantDots::kEach : octant[which];
      if (kind == OctantDots::kNone) return;
      if (kind == OctantDots::kEach &&
          !KeepsDot(arc, static_cast<double>(x) - cx, cy - static_cast<double>(y))) {
        return;
      }
    }
    dots[static_cast<ptrdiff_t>(y) * GraphicsPlane::kWidth + static_cast<ptrdiff_t>(x)] = color;
  };
  const int64_t r2 = radius * radius;
  int64_t f = radius;
  for (int64_t d = 0;; ++d) {
    const int64_t m = r2 - d * d;
    while (f > 0 && f * f - f >= m) --f;
    if (d > f) break;
    const bool each = d == 0;
    plot(0, icx + d, icy - f, each);
    plot(1, icx + d, icy + f, each);
    plot(2, icx - d, icy - f, each);
    plot(3, icx - d, icy + f, each);
    plot(4, icx - f, icy + d, each);
    plot(5, icx + f, icy + d, each);
    plot(6, icx - f, icy - d, each);
    plot(7, icx + f, icy - d, each);
  }
}

void CircleInRect(GraphicsPlane& plane, const DotRect& rect, double cx, double cy, double radius,
                  const ArcFilter& arc, uint8_t color) {
  uint8_t* dots = plane.MutableDots();
  if (radius == 0.0) {
    if (cx >= rect.left && cx <= rect.right && cy >= rect.top && cy <= rect.bottom) {
      dots[static_cast<ptrdiff_t>(cy) * GraphicsPlane::kWidth + static_cast<ptrdiff_t>(cx)] = color;
    }
    return;
  }
  // Wholly beyond one side of the rectangle: no dot.
  if (cx + radius < rect.left || cx - radius > rect.right || cy + radius < rect.top ||
      cy - radius > rect.bottom) {
    return;
  }
  if (radius > kOctantRadiusLimit) {
    CircleByColumnsAndRows(plane, rect, cx, cy, radius, arc, color);
    return;
  }
  // Here the centre lies within the radius of the rectangle, so every
  // coordinate below is a small whole number.
  const int64_t r = static_cast<int64_t>(radius);
  const bool clip = cx - radius < rect.left || cx + radius > rect.right || cy - radius < rect.top ||
                    cy + radius > rect.bottom;
  if (clip) {
    if (arc.full) {
      CircleByOctants<true, false>(dots, rect, cx, cy, r, arc, color);
    } else {
      CircleByOctants<true, true>(dots, rect, cx, cy, r, arc, color);
    }
  } else if (arc.full) {
    CircleByOctants<false, false>(dots, rect, cx, cy, r, arc, color);
  } else {
    CircleByOctants<false, true>(dots, rect, cx, cy, r, arc, color);
  }
}

// A circle or arc in dots: centre and radius already mapped.
void DrawDotArc(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy,
                double radius, const double* start, const double* end, int color) {
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) || radius < 0.0) return;
  ArcFilter arc{true, 0.0, 4.0};
  double s = 0.0;
  double e = kTwoPi;
  // The ends' directions, for the filter and for the radius lines.
  double cos_s = 1.0;
  double sin_s = 0.0;
  double cos_e = 1.0;
  double sin_e = 0.0;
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
    cos_s = std::cos(s);
    sin_s = std::sin(s);
    cos_e = std::cos(e);
    sin_e = std::sin(e);
    double sweep = e - s;
    if (sweep < 0.0) sweep += kTwoPi;
    if (sweep < kTwoPi) {
      arc.full = false;
      arc.start = PseudoAngle(cos_s, sin_s);
      double pseudo_sweep = PseudoAngle(cos_e, sin_e) - arc.start;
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
    const auto radius_line = [&](double cos_a, double sin_a) {
      LineBetweenDots(plane, rect, cx, cy, cx + RoundToDot(radius * cos_a),
                      cy - RoundToDot(radius * sin_a), dot_color, kSolidPattern);
    };
    if (*start < 0.0) radius_line(cos_s, sin_s);
    if (*end < 0.0) radius_line(cos_e, sin_e);
  }
  plane.MarkChanged();
}

}  // namespace

double WorldToDotX(const PlaneViewport& view, double x) { return MapToDot(XMapping(view), x); }

double WorldToDotY(const PlaneViewport& view, double y) { return MapToDot(YMapping(view), y); }

double WorldToDotLength(const PlaneViewport& view, double length) {
  return MapToDot(LengthMapping(XMapping(view)), length);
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

void ClearLayer(GraphicsPlane& layer, const PlaneViewport& view, int first_row, int last_row) {
  const DotRect rect = VisibleRows(view, first_row, last_row);
  if (rect.left > rect.right) return;
  uint8_t* dots = layer.MutableDots();
  for (int y = rect.top; y <= rect.bottom; ++y) {
    uint8_t* row = dots + static_cast<ptrdiff_t>(y) * GraphicsPlane::kWidth;
    std::fill(row + rect.left, row + rect.right + 1, kUnsetDot);
  }
  layer.MarkChanged();
}

void LayOver(GraphicsPlane& page, const GraphicsPlane& layer, const PlaneViewport& view,
             int first_row, int last_row) {
  // Sixteen dots at a time, as vector compares and selects the compiler
  // writes for any processor; the few dots a row has past a multiple of
  // sixteen one by one.
  using SixteenDots = uint8_t __attribute__((vector_size(16)));
  const DotRect rect = VisibleRows(view, first_row, last_row);
  if (rect.left > rect.right) return;
  const size_t width = static_cast<size_t>(rect.right - rect.left + 1);
  const size_t vectors_end = width - width % sizeof(SixteenDots);
  for (int y = rect.top; y <= rect.bottom; ++y) {
    const size_t row =
        static_cast<size_t>(y) * GraphicsPlane::kWidth + static_cast<size_t>(rect.left);
    const uint8_t* from = layer.Dots() + row;
    uint8_t* to = page.MutableDots() + row;
    size_t i = 0;
    for (; i < vectors_end; i += sizeof(SixteenDots)) {
      SixteenDots drawn;
      SixteenDots under;
      std::memcpy(&drawn, from + i, sizeof drawn);
      std::memcpy(&under, to + i, sizeof under);
      const SixteenDots unset = __builtin_convertvector(drawn == kUnsetDot, SixteenDots);
      const SixteenDots dots = (under & unset) | (drawn & ~unset);
      std::memcpy(to + i, &dots, sizeof dots);
    }
    for (; i < width; ++i) {
      if (from[i] != kUnsetDot) to[i] = from[i];
    }
  }
  page.MarkChanged();
}

void DrawDotLine(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                 double y2, int color, uint16_t pattern) {
  LineInRect(plane, VisibleRect(view), x1, y1, x2, y2, static_cast<uint8_t>(color & 7), pattern);
  plane.MarkChanged();
}

void DrawWorldLine(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                   double y2, int color, uint16_t pattern) {
  const AxisMapping across = XMapping(view);
  const AxisMapping down = YMapping(view);
  LineBetweenDots(plane, VisibleRect(view), MapToDot(across, x1), MapToDot(down, y1),
                  MapToDot(across, x2), MapToDot(down, y2), static_cast<uint8_t>(color & 7),
                  pattern);
  plane.MarkChanged();
}

void DrawWorldBox(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1, double x2,
                  double y2, int color, uint16_t pattern) {
  const AxisMapping across = XMapping(view);
  const AxisMapping down = YMapping(view);
  BoxBetweenDots(plane, VisibleRect(view), MapToDot(across, x1), MapToDot(down, y1),
                 MapToDot(across, x2), MapToDot(down, y2), static_cast<uint8_t>(color & 7),
                 pattern);
  plane.MarkChanged();
}

void DrawWorldCrossedBox(GraphicsPlane& plane, const PlaneViewport& view, double x1, double y1,
                         double x2, double y2, int color) {
  // Each corner mapped once for the box and both diagonals.
  const AxisMapping across = XMapping(view);
  const AxisMapping down = YMapping(view);
  const double ax = MapToDot(across, x1);
  const double ay = MapToDot(down, y1);
  const double bx = MapToDot(across, x2);
  const double by = MapToDot(down, y2);
  const DotRect rect = VisibleRect(view);
  const uint8_t dot_color = static_cast<uint8_t>(color & 7);
  if (DotInRect(rect, ax, ay) && DotInRect(rect, bx, by)) {
    // Wholly inside (a character's placeholder nearly always is): the
    // sides are plain rows and columns, the diagonals need no clipping.
    SolidBoxInRect(plane, ax, ay, bx, by, dot_color);
    const auto at = [](double v) { return static_cast<int64_t>(v); };
    StepLine(plane, rect, at(ax), at(ay), at(bx), at(by), dot_color, kSolidPattern);
    StepLine(plane, rect, at(bx), at(ay), at(ax), at(by), dot_color, kSolidPattern);
  } else {
    BoxBetweenDots(plane, rect, ax, ay, bx, by, dot_color, kSolidPattern);
    LineBetweenDots(plane, rect, ax, ay, bx, by, dot_color, kSolidPattern);
    LineBetweenDots(plane, rect, bx, ay, ax, by, dot_color, kSolidPattern);
  }
  plane.MarkChanged();
}

void DrawWorldCircle(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy,
                     double r, int color) {
  if (!(r >= 0.0)) return;
  const AxisMapping across = XMapping(view);
  DrawDotArc(plane, view, MapToDot(across, cx), MapToDot(YMapping(view), cy),
             MapToDot(LengthMapping(across), r), nullptr, nullptr, color);
}

void DrawWorldArc(GraphicsPlane& plane, const PlaneViewport& view, double cx, double cy, double r,
                  double start, double end, int color) {
  if (!(r >= 0.0)) return;
  const AxisMapping across = XMapping(view);
  DrawDotArc(plane, view, MapToDot(across, cx), MapToDot(YMapping(view), cy),
             MapToDot(LengthMapping(across), r), &start, &end, color);
}

}  // namespace morva
