// The specialised rasteriser against its earlier, plainer form: every
// figure must leave the whole plane byte for byte as the reference leaves
// it, on a table of edge cases and on random figures from a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "plane/plane_raster.h"
#include "platform/graphics_plane.h"
#include "support/reference_plane_raster.h"

namespace morva {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHuge = 3.0e38;
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One figure drawn by both rasterisers onto a white viewport; the first
// differing dot is named.
struct Figure {
  std::string name;
  std::function<void(GraphicsPlane&)> fast;
  std::function<void(GraphicsPlane&)> reference;
};

void ExpectSameDots(const Figure& figure) {
  GraphicsPlane fast;
  GraphicsPlane reference;
  FillViewport(fast, kPreviewViewport, 7);
  FillViewport(reference, kPreviewViewport, 7);
  figure.fast(fast);
  figure.reference(reference);
  if (std::memcmp(fast.Dots(), reference.Dots(), GraphicsPlane::kWidth * GraphicsPlane::kHeight) ==
      0) {
    return;
  }
  for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
    for (int x = 0; x < GraphicsPlane::kWidth; ++x) {
      ASSERT_EQ(fast.Dot(x, y), reference.Dot(x, y))
          << figure.name << ": first difference at dot " << x << "," << y;
    }
  }
}

std::string Describe(const char* kind, std::initializer_list<double> values) {
  std::string text = kind;
  for (const double v : values) text += " " + std::to_string(v);
  return text;
}

Figure DotLine(double x1, double y1, double x2, double y2, uint16_t pattern) {
  return {Describe("dot line", {x1, y1, x2, y2, static_cast<double>(pattern)}),
          [=](GraphicsPlane& p) { DrawDotLine(p, kPreviewViewport, x1, y1, x2, y2, 4, pattern); },
          [=](GraphicsPlane& p) {
            reference_raster::DrawDotLine(p, kPreviewViewport, x1, y1, x2, y2, 4, pattern);
          }};
}

Figure WorldLine(double x1, double y1, double x2, double y2, uint16_t pattern) {
  return {Describe("world line", {x1, y1, x2, y2, static_cast<double>(pattern)}),
          [=](GraphicsPlane& p) { DrawWorldLine(p, kPreviewViewport, x1, y1, x2, y2, 4, pattern); },
          [=](GraphicsPlane& p) {
            reference_raster::DrawWorldLine(p, kPreviewViewport, x1, y1, x2, y2, 4, pattern);
          }};
}

Figure WorldBox(double x1, double y1, double x2, double y2, uint16_t pattern) {
  return {Describe("box", {x1, y1, x2, y2, static_cast<double>(pattern)}),
          [=](GraphicsPlane& p) { DrawWorldBox(p, kPreviewViewport, x1, y1, x2, y2, 4, pattern); },
          [=](GraphicsPlane& p) {
            reference_raster::DrawWorldBox(p, kPreviewViewport, x1, y1, x2, y2, 4, pattern);
          }};
}

// A character's placeholder: the solid box and both diagonals in one call,
// against the three figures drawn one after the other.
Figure CrossedBox(double x1, double y1, double x2, double y2) {
  return {Describe("crossed box", {x1, y1, x2, y2}),
          [=](GraphicsPlane& p) { DrawWorldCrossedBox(p, kPreviewViewport, x1, y1, x2, y2, 4); },
          [=](GraphicsPlane& p) {
            reference_raster::DrawWorldBox(p, kPreviewViewport, x1, y1, x2, y2, 4, 0xFFFF);
            reference_raster::DrawWorldLine(p, kPreviewViewport, x1, y1, x2, y2, 4, 0xFFFF);
            reference_raster::DrawWorldLine(p, kPreviewViewport, x2, y1, x1, y2, 4, 0xFFFF);
          }};
}

Figure Circle(double cx, double cy, double r) {
  return {Describe("circle", {cx, cy, r}),
          [=](GraphicsPlane& p) { DrawWorldCircle(p, kPreviewViewport, cx, cy, r, 4); },
          [=](GraphicsPlane& p) {
            reference_raster::DrawWorldCircle(p, kPreviewViewport, cx, cy, r, 4);
          }};
}

Figure Arc(double cx, double cy, double r, double start, double end) {
  return {Describe("arc", {cx, cy, r, start, end}),
          [=](GraphicsPlane& p) { DrawWorldArc(p, kPreviewViewport, cx, cy, r, start, end, 4); },
          [=](GraphicsPlane& p) {
            reference_raster::DrawWorldArc(p, kPreviewViewport, cx, cy, r, start, end, 4);
          }};
}

// World units per dot, for radii and positions given in dots.
constexpr double kDot = 30000.0 / 399.0;

TEST(PlaneRasterDifferential, EdgeCasesDrawTheSameDots) {
  std::vector<Figure> figures = {
      // Inside, clipped at each edge, and missing the viewport.
      DotLine(300, 100, 500, 150, 0xFFFF),
      DotLine(500, 150, 300, 100, 0xFFFF),
      DotLine(100, 10, 700, 10, 0xFFFF),
      DotLine(700, 10, 100, 10, 0x8000),
      DotLine(230, -50, 650, 450, 0xF0F0),
      DotLine(650, 450, 230, -50, 0xFFFF),
      DotLine(300, -1000, 310, 1000, 0xFCFC),
      DotLine(0, 399, 700, -3, 0xF99F),
      DotLine(239, 0, 239, 399, 0xFFFF),
      DotLine(-5000, 7, 9000, 9, 0xFFFF),
      DotLine(241, 500, 639, -500, 0xAAAA),
      // Along the edges, both ways, solid and dotted.
      DotLine(240, 0, 639, 0, 0xFFFF),
      DotLine(639, 0, 240, 0, 0x5555),
      DotLine(240, 399, 639, 399, 0xFFFF),
      DotLine(240, 0, 240, 399, 0xFFFF),
      DotLine(639, 399, 639, 0, 0x5555),
      DotLine(640, 0, 640, 399, 0xFFFF),
      DotLine(240, 400, 639, 400, 0xFFFF),
      DotLine(240, -1, 639, -1, 0xFFFF),
      // Diagonals and near-diagonals.
      DotLine(240, 0, 639, 399, 0xFFFF),
      DotLine(639, 0, 240, 399, 0x5555),
      DotLine(240, 0, 639, 398, 0xFFFF),
      DotLine(100, -140, 700, 460, 0xF0F0),
      // Patterns: every phase of one bit, none, and odd ones.
      DotLine(250, 20, 600, 37, 0x0001),
      DotLine(250, 20, 600, 37, 0x8001),
      DotLine(250, 20, 600, 37, 0),
      DotLine(250, 20, 251, 390, 0x1234),
      DotLine(-3, 20, 600, 39, 0x0100),
      // Zero length, inside and out.
      DotLine(440, 200, 440, 200, 0xFFFF),
      DotLine(440, 200, 440, 200, 0x7FFF),
      DotLine(100, 200, 100, 200, 0xFFFF),
      DotLine(240, 399, 240, 399, 0xFFFF),
      // Half dots round upward.
      DotLine(300.5, 100.5, 400.49, 101.5, 0xFFFF),
      DotLine(-0.5, 10, 700.5, 10, 0xFFFF),
      // Huge and not finite coordinates.
      DotLine(-1e12, 50, 1e12, 51, 0xFFFF),
      DotLine(-kHuge, 200, kHuge, 200, 0xFFFF),
      DotLine(440, -kHuge, 441, kHuge, 0x5555),
      DotLine(1099511627776.0, 0, -1099511627776.0, 399, 0xFFFF),
      DotLine(1099511627777.0, 0, -1099511627775.0, 399, 0xFFFF),
      DotLine(549755813888.0, 5, 240, 5, 0xF0F0),
      DotLine(-1e38, 1e38, 1e22, -1e22, 0xFFFF),
      DotLine(kNan, 0, 100, 100, 0xFFFF),
      DotLine(kInf, 10, 0, 10, 0xFFFF),
      WorldLine(0, 0, 30000, 30000, 0xFFFF),
      WorldLine(30000, 0, 0, 30000, 0x5555),
      WorldLine(-10000, 15000, 40000, 15000, 0xFFFF),
      WorldLine(15000, 7519, kHuge, 7519, 0xFFFF),
      WorldLine(1e38, 7519, 1e22, 7519, 0xFFFF),
      WorldLine(-1e38, 7519, 1e22, 7519, 0xFFFF),
      WorldLine(1000, 2000, 1500, 1500, 0xFFFF),
      WorldBox(1000, 1000, 3000, 2000, 0xFFFF),
      WorldBox(3000, 1000, 1000, 2000, 0x8000),
      WorldBox(-5000, 1000, 35000, 29000, 0xFFFF),
      WorldBox(0, 0, 21000, 21000, 0x5555),
      WorldBox(100, 100, 100, 100, 0xFFFF),
      WorldBox(kNan, 0, 100, 100, 0xFFFF),
      WorldBox(-kHuge, -kHuge, kHuge, kHuge, 0xFFFF),
      // Placeholders: inside, upward and to the left, a single dot, on and
      // across each edge, far off, huge and not finite.
      CrossedBox(7500, 15000, 8000, 14500),
      CrossedBox(7500, 15000, 7000, 14500),
      CrossedBox(7500, 15000, 7500, 15000),
      CrossedBox(0, 350, 350, 0),
      CrossedBox(29800, 30000, 30300, 29500),
      CrossedBox(-200, 15000, 300, 14500),
      CrossedBox(15000, 100, 15500, -400),
      CrossedBox(-90000, 5000, 90000, -175000),
      CrossedBox(15000, 15000, kHuge, -kHuge),
      CrossedBox(kNan, 15000, 15500, 14500),
      CrossedBox(15000, kInf, 15500, 14500),
      // Circles: tiny, at the octant walk's radius limit, across the edges,
      // around far centres, huge, negative and not finite.
      Circle(15000, 15000, 0),
      Circle(15000, 15000, 30),
      Circle(15000, 15000, 1 * kDot),
      Circle(15000, 15000, 1.5 * kDot),
      Circle(15000, 15000, 2 * kDot),
      Circle(15000, 15000, 3 * kDot),
      Circle(15000, 15000, 199 * kDot),
      Circle(15000, 15000, 1024 * kDot),
      Circle(15000, 15000, 1025 * kDot),
      Circle(0, 0, 5000),
      Circle(30000, 30000, 5000),
      Circle(0, 15000, 10000),
      Circle(-20000, 15000, 25000),
      Circle(-1020 * kDot, 15000, 1024 * kDot),
      Circle(-1026 * kDot, 15000, 1024 * kDot),
      Circle(-1e9, 15000, 1e9 + 15000),
      Circle(kHuge, kHuge, kHuge),
      Circle(15000, 15000, kInf),
      Circle(15000, 15000, -100),
      Circle(kNan, 15000, 100),
      // Arcs: quarters, across 0 and 2 pi, whole turns, slivers, negative
      // angles with their radius lines, radii at the limits.
      Arc(15000, 15000, 3000, 0, kPi / 2),
      Arc(15000, 15000, 3000, kPi / 2, kPi),
      Arc(15000, 15000, 3000, 3 * kPi / 2, kPi / 2),
      Arc(15000, 15000, 3000, 6.0, 0.3),
      Arc(15000, 15000, 3000, 0, 2 * kPi),
      Arc(15000, 15000, 3000, 2 * kPi, 0),
      Arc(15000, 15000, 3000, 0, static_cast<float>(2 * kPi)),
      Arc(15000, 15000, 3000, static_cast<float>(kPi / 2), static_cast<float>(kPi)),
      Arc(15000, 15000, 3000, 0.03, 6.26),
      Arc(15000, 15000, 3000, 0.02, 0.05),
      Arc(15000, 15000, 3000, 6.27, 0.01),
      Arc(15000, 15000, 3000, 0.5, 0.5),
      Arc(15000, 15000, 3000, -kPi / 2, kPi),
      Arc(15000, 15000, 3000, kPi / 2, -kPi),
      Arc(15000, 15000, 3000, -1e-30, -kPi / 2),
      Arc(15000, 15000, 3000, -kPi, -3 * kPi / 2),
      Arc(15000, 15000, 3000, -6.0, -0.3),
      Arc(15000, 15000, 3000, 7.0, 20.0),
      Arc(15000, 15000, 30, -1, -2),
      Arc(15000, 15000, 0, -1, -2),
      Arc(15000, 15000, 1024 * kDot, 1, 4),
      Arc(15000, 15000, 1025 * kDot, -1, -4),
      Arc(1000, 1000, 8000, 0, 2 * kPi),
      Arc(1000, 5000, 8000, -kPi / 2, -kPi),
      Arc(29000, 100, 4000, -2, -5),
      Arc(1e38, 15000, 1e30, -0.1, -0.2),
      Arc(15000, 1e38, 1e38, -1, -2),
      Arc(1e22, 1e22, 3e38, -3, -6),
      Arc(15000, 15000, 1000, kNan, 1),
      Arc(15000, 15000, 1000, 1, kInf),
      Arc(15000, 15000, -1000, 1, 2),
  };
  for (const Figure& figure : figures) ExpectSameDots(figure);
}

// Every radius the octant walk takes, and a little beyond, around a centre
// inside and one on a corner, whole and as an arc.
TEST(PlaneRasterDifferential, EveryRadiusOfTheOctantWalk) {
  for (int r = 0; r <= 1030; ++r) {
    const double world_r = r * kDot;
    ExpectSameDots(Circle(15000, 15000, world_r));
    ExpectSameDots(Circle(30000, 0, world_r));
    ExpectSameDots(Arc(12000, 17000, world_r, -0.7, 4.1));
    if (HasFatalFailure()) return;
  }
}

// Arcs that start or end on an octant's edge, on an axis, or a hair beside
// one, where the octants are kept whole, left out or tested dot by dot.
TEST(PlaneRasterDifferential, ArcsEndingAtOctantEdges) {
  const double offsets[] = {0, 1e-12, -1e-12, 1e-9, -1e-9, 1e-7, -1e-7, 1e-5, -1e-5, 0.01};
  for (int from = 0; from <= 8; ++from) {
    for (int to = 0; to <= 8; ++to) {
      for (const double offset : offsets) {
        const double start = from * kPi / 4 + offset;
        const double end = to * kPi / 4 - offset;
        ExpectSameDots(Arc(15000, 15000, 150 * kDot, start, end));
        ExpectSameDots(Arc(15000, 15000, 7 * kDot, -start, end));
        ExpectSameDots(
            Arc(300, 29900, 90 * kDot, static_cast<float>(start), static_cast<float>(end)));
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Lines walked octant by octant: in every direction from points inside the
// viewport, beyond each edge and beyond each corner, so every octant is
// entered and left through every edge, from one dot long to lines whose
// slope is too fine for the fixed-point walk and take the step-by-step one.
TEST(PlaneRasterDifferential, LinesInEveryOctantClippedAtEveryEdge) {
  const double centres[][2] = {{440, 200}, {241, 1},   {100, 200}, {700, 200}, {440, -40},
                               {440, 450}, {100, -60}, {720, 430}, {200, 450}, {660, -2}};
  const double lengths[] = {1, 2, 7, 61, 333, 700, 4e4, 2.2e8, 2.4e8, 3e9};
  const uint16_t patterns[] = {kSolidPattern, kDottedPattern, 0xF0F0, 0x8001, 0x7FFE};
  constexpr int kDirections = 52;  // not a multiple of 8: no two octants alike
  for (const auto& centre : centres) {
    for (const double length : lengths) {
      for (int d = 0; d < kDirections; ++d) {
        const double angle = 2 * kPi * (d + 0.37) / kDirections;
        const double x2 = std::round(centre[0] + length * std::cos(angle));
        const double y2 = std::round(centre[1] + length * std::sin(angle));
        const uint16_t pattern = patterns[d % 5];
        ExpectSameDots(DotLine(centre[0], centre[1], x2, y2, pattern));
        ExpectSameDots(DotLine(x2, y2, centre[0], centre[1], pattern));
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Long shallow lines whose minor step falls right after a visible dot: one
// minor dot over an odd number of major dots puts the middle dot 1/2dM short
// of the step, the closest a dot comes. A walk that rounds its slope too
// coarsely for the length steps one dot early there. In each of the eight
// orientations, the middle at dot (440, 200).
TEST(PlaneRasterDifferential, LongLinesOneHairShortOfAMinorStep) {
  const double majors[] = {999, 1e5 + 1, 1e7 + 1, 2e8 + 1, 2.2e8 + 1, 2.4e8 + 1, 3e9 + 1, 1e11 + 1};
  for (const double major : majors) {
    const double half = (major - 1) / 2;
    for (int orientation = 0; orientation < 8; ++orientation) {
      const double along = (orientation & 1) ? -1 : 1;
      const double across = (orientation & 2) ? -1 : 1;
      const bool steep = (orientation & 4) != 0;
      // Major offsets -half .. half + 1 from the middle, one minor dot.
      const double a1 = -half * along;
      const double a2 = (half + 1) * along;
      const double m2 = across;
      const auto x = [&](double a, double m) { return 440 + (steep ? m : a); };
      const auto y = [&](double a, double m) { return 200 + (steep ? a : m); };
      ExpectSameDots(DotLine(x(a1, 0), y(a1, 0), x(a2, m2), y(a2, m2), kSolidPattern));
      ExpectSameDots(DotLine(x(a1, 0), y(a1, 0), x(a2, m2), y(a2, m2), 0xAAAA));
      if (HasFatalFailure()) return;
    }
  }
}

// The world to dot mapping against the plain division: on half-way values
// (5000 world units fall on 66.5 dots) and beside them, far off, not finite,
// and for windows whose inverse is not the preview's, down to ones that
// underflow.
TEST(PlaneRasterDifferential, WorldMappingRoundsAsTheDivision) {
  const auto beside = [](double v, int ulps) {
    for (; ulps > 0; --ulps) v = std::nextafter(v, kInf);
    for (; ulps < 0; ++ulps) v = std::nextafter(v, -kInf);
    return v;
  };
  std::vector<double> values = {0.0,    -0.0, 1.0,   37.5939, 1e-300, 2e30, -2e30,
                                7.5e10, 1e38, -1e38, kInf,    -kInf,  kNan};
  for (const double tie : {5000.0, 15000.0, 25000.0, -5000.0, 35000.0, 5000.0 * 999}) {
    for (int ulps = -3; ulps <= 3; ++ulps) values.push_back(beside(tie, ulps));
    values.push_back(tie + 1e-9);
    values.push_back(tie - 1e-9);
  }
  // The world points nearest each half dot of the preview, where the
  // product with an inverse can round the other way than the quotient.
  for (int dot = -100; dot <= 600; ++dot) {
    const double half_way = (dot + 0.5) * 30000.0 / 399.0;
    for (int ulps = -3; ulps <= 3; ++ulps) values.push_back(beside(half_way, ulps));
  }
  std::mt19937_64 random(5000);
  std::uniform_real_distribution<double> near(-40000, 70000);
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<float>(near(random)));
  PlaneViewport odd = kPreviewViewport;
  odd.world_left = -3.0;
  odd.world_right = 7.0;
  odd.world_top = 1e-300;
  odd.world_bottom = 3e-300;
  PlaneViewport vast = kPreviewViewport;
  vast.world_left = -1.7e308;
  vast.world_right = 1.7e308;  // its width overflows: no inverse
  vast.world_top = 0.0;
  vast.world_bottom = 1.5e308;  // its inverse underflows
  for (const PlaneViewport& view : {kPreviewViewport, odd, vast}) {
    for (const double v : values) {
      const auto same = [&](double fast, double reference) {
        return fast == reference || (std::isnan(fast) && std::isnan(reference));
      };
      ASSERT_TRUE(same(WorldToDotX(view, v), reference_raster::WorldToDotX(view, v))) << v;
      ASSERT_TRUE(same(WorldToDotY(view, v), reference_raster::WorldToDotY(view, v))) << v;
      ASSERT_TRUE(same(WorldToDotLength(view, v), reference_raster::WorldToDotLength(view, v)))
          << v;
    }
  }
}

TEST(PlaneRasterDifferential, RandomFiguresDrawTheSameDots) {
  std::mt19937_64 random(20261221);
  std::uniform_real_distribution<double> near(-8000, 38000);
  std::uniform_real_distribution<double> far(-1e7, 1e7);
  std::uniform_real_distribution<double> angle(-2 * kPi, 2 * kPi);
  std::uniform_int_distribution<int> choice(0, 9);
  const auto position = [&] { return choice(random) == 0 ? far(random) : near(random); };
  const auto pattern = [&]() -> uint16_t {
    const int which = choice(random);
    if (which < 5) return kSolidPattern;
    if (which < 7) return kDottedPattern;
    return static_cast<uint16_t>(random());
  };
  const auto radius = [&] {
    const int which = choice(random);
    if (which < 6) return std::uniform_real_distribution<double>(0, 5000)(random);
    if (which < 9) return std::uniform_real_distribution<double>(0, 120000)(random);
    return std::fabs(far(random));
  };
  for (int i = 0; i < 6000; ++i) {
    const double x = position();
    const double y = position();
    switch (i % 5) {
      case 0: {
        const double x2 = position();
        ExpectSameDots(WorldLine(x, y, x2, position(), pattern()));
        break;
      }
      case 1: {
        // A text placeholder's short stroke.
        const double dx = std::uniform_real_distribution<double>(-600, 600)(random);
        ExpectSameDots(WorldLine(x, y, x + dx, y - 500, pattern()));
        break;
      }
      case 2: {
        const double x2 = position();
        ExpectSameDots(WorldBox(x, y, x2, position(), pattern()));
        // A placeholder of any size, often crossing an edge.
        const double h = choice(random) < 8
                             ? std::uniform_real_distribution<double>(-900, 900)(random)
                             : position();
        ExpectSameDots(CrossedBox(x, y, x + h, y - h));
        break;
      }
      case 3:
        ExpectSameDots(Circle(x, y, radius()));
        break;
      default: {
        const double r = radius();
        const double start = angle(random);
        ExpectSameDots(Arc(x, y, r, start, angle(random)));
        break;
      }
    }
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace morva
