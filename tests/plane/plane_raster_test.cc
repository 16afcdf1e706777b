// Dots of the plane rasteriser: world-to-dot mapping, clipped lines against
// the whole unclipped line, pattern phase, circles without gaps, arcs and
// their radius lines, and coordinates far outside the window.
#include "plane/plane_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics_plane.h"

namespace morva {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kInk = 4;

using DotSet = std::set<std::pair<int, int>>;

DotSet InkedDots(const GraphicsPlane& plane, int color = kInk) {
  DotSet dots;
  for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
    for (int x = 0; x < GraphicsPlane::kWidth; ++x) {
      if (plane.Dot(x, y) == color) dots.insert({x, y});
    }
  }
  return dots;
}

bool InViewport(int64_t x, int64_t y) {
  return x >= kPreviewViewport.left && x <= kPreviewViewport.right && y >= kPreviewViewport.top &&
         y <= kPreviewViewport.bottom;
}

// The whole line, step by step, with no clipping: the dots a clipped line
// must reproduce inside the viewport.
DotSet ReferenceLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint16_t pattern) {
  DotSet dots;
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const int64_t d_major = x_major ? std::llabs(dx) : std::llabs(dy);
  const int64_t d_minor = x_major ? std::llabs(dy) : std::llabs(dx);
  const int sx = dx < 0 ? -1 : 1;
  const int sy = dy < 0 ? -1 : 1;
  for (int64_t k = 0; k <= d_major; ++k) {
    const int64_t m = d_major == 0 ? 0 : (2 * d_minor * k + d_major) / (2 * d_major);
    const int64_t x = x_major ? x1 + sx * k : x1 + sx * m;
    const int64_t y = x_major ? y1 + sy * m : y1 + sy * k;
    if ((pattern & (0x8000u >> (k % 16))) && InViewport(x, y)) {
      dots.insert({static_cast<int>(x), static_cast<int>(y)});
    }
  }
  return dots;
}

TEST(PlaneRaster, WorldPointsLandOnTheirDots) {
  struct Case {
    double wx, wy;
    int x, y;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 240, 0},          {30000, 30000, 639, 399}, {30000, 0, 639, 0},
      {0, 30000, 240, 399},    {1000, 2000, 253, 27},    // 13.3 -> 13, 26.6 -> 27
      {15000, 15000, 440, 200},                          // 199.5 rounds up
      {75.2, 37, 241, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    GraphicsPlane plane;
    DrawWorldLine(plane, kPreviewViewport, c.wx, c.wy, c.wx, c.wy, kInk, kSolidPattern);
    EXPECT_EQ(InkedDots(plane), (DotSet{{c.x, c.y}})) << c.wx << "," << c.wy;
  }
}

TEST(PlaneRaster, LargerYIsLower) {
  GraphicsPlane plane;
  DrawWorldLine(plane, kPreviewViewport, 10000, 5000, 10000, 5000, kInk, kSolidPattern);
  DrawWorldLine(plane, kPreviewViewport, 10000, 6000, 10000, 6000, 5, kSolidPattern);
  const std::pair<int, int> upper = *InkedDots(plane, kInk).begin();
  const std::pair<int, int> lower = *InkedDots(plane, 5).begin();
  EXPECT_EQ(upper.first, lower.first);
  EXPECT_LT(upper.second, lower.second);
}

// Lines crossing the viewport's edges in every direction, or missing it,
// must draw exactly the inside dots of the whole line, pattern phase included.
TEST(PlaneRaster, ClippedLinesMatchTheWholeLine) {
  struct Case {
    int64_t x1, y1, x2, y2;
    uint16_t pattern;
  };
  // clang-format off
  std::vector<Case> cases = {
      {100, 10, 700, 10, 0x8000},      {700, 10, 100, 10, 0x8000},
      {230, -50, 650, 450, 0xF0F0},    {650, 450, 230, -50, 0xF0F0},
      {300, -1000, 310, 1000, 0xFCFC}, {310, 1000, 300, -1000, 0x333F},
      {0, 399, 700, -3, 0xF99F},       {239, 0, 239, 399, 0xFFFF},  // just left: nothing
      {200, 300, 700, 340, 0x5555},    {440, 200, 440, 200, 0xFFFF},
      {-5000, 7, 9000, 9, 0xFFFF},     {241, 500, 639, -500, 0xAAAA},
  };
  // clang-format on
  std::mt19937 random(12345);
  std::uniform_int_distribution<int64_t> coordinate(-600, 1300);
  for (int i = 0; i < 300; ++i) {
    cases.push_back({coordinate(random), coordinate(random) - 300, coordinate(random),
                     coordinate(random) - 300, static_cast<uint16_t>(random())});
  }
  for (const Case& c : cases) {
    GraphicsPlane plane;
    DrawDotLine(plane, kPreviewViewport, static_cast<double>(c.x1), static_cast<double>(c.y1),
                static_cast<double>(c.x2), static_cast<double>(c.y2), kInk, c.pattern);
    ASSERT_EQ(InkedDots(plane), ReferenceLine(c.x1, c.y1, c.x2, c.y2, c.pattern))
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2 << " pattern " << c.pattern;
  }
}

TEST(PlaneRaster, PatternStartsWithTheHighBitAtTheFirstEnd) {
  struct Case {
    double x1, x2;
    uint16_t pattern;
    std::vector<int> first_dots;  // the first inked columns on row 10
  };
  // clang-format off
  const Case cases[] = {
      {240, 639, 0x8000, {240, 256, 272}},
      {639, 240, 0x8000, {255, 271, 287}},  // from the right: 639, 623, ... seen from the left
      {240, 639, 0x5555, {241, 243, 245}},
      {230, 639, 0x8000, {246, 262, 278}},  // ten steps clipped away keep their phase
      {240, 639, 0xC000, {240, 241, 256}},
  };
  // clang-format on
  for (const Case& c : cases) {
    GraphicsPlane plane;
    DrawDotLine(plane, kPreviewViewport, c.x1, 10, c.x2, 10, kInk, c.pattern);
    std::vector<int> columns;
    for (const std::pair<int, int>& dot : InkedDots(plane)) columns.push_back(dot.first);
    ASSERT_GE(columns.size(), c.first_dots.size());
    columns.resize(c.first_dots.size());
    EXPECT_EQ(columns, c.first_dots) << c.x1 << " -> " << c.x2;
  }
  GraphicsPlane plane;
  DrawDotLine(plane, kPreviewViewport, 240, 10, 639, 10, kInk, 0);
  EXPECT_TRUE(InkedDots(plane).empty());
}

TEST(PlaneRaster, FiguresPastTheWindowStayInTheViewport) {
  GraphicsPlane plane;
  const PlaneViewport& v = kPreviewViewport;
  DrawWorldLine(plane, v, -10000, 15000, 40000, 15000, kInk, kSolidPattern);
  DrawWorldLine(plane, v, -30000, -30000, 60000, 60000, kInk, kSolidPattern);
  DrawWorldBox(plane, v, -5000, 1000, 35000, 29000, kInk, kSolidPattern);
  DrawWorldCircle(plane, v, 0, 15000, 10000, kInk);
  DrawWorldCircle(plane, v, -20000, 15000, 25000, kInk);
  DrawWorldArc(plane, v, 1000, 1000, 8000, 0, 2 * kPi, kInk);
  DrawWorldArc(plane, v, 1000, 5000, 8000, -kPi / 2, -kPi, kInk);
  for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
    for (int x = 0; x < v.left; ++x) ASSERT_EQ(plane.Dot(x, y), 0) << x << "," << y;
  }
  // The horizontal line is cut at both edges and covers the whole row.
  const int row = 200;  // world 15000
  for (int x = v.left; x <= v.right; ++x) EXPECT_EQ(plane.Dot(x, row), kInk) << x;
}

TEST(PlaneRaster, FarCoordinatesDoNotOverflowOrHang) {
  const float huge = 3.0e38f;
  struct Case {
    double x1, y1, x2, y2;
    int inked_on_row_100;  // dots of row 100 (world 7519) expected inked
  };
  // clang-format off
  const Case cases[] = {
      {-huge, 7519, huge, 7519, 400},
      {-1e12, 7519, 1e12, 7519, 400},
      {15000, 7519, huge, 7519, 200},  // from dot 440 to the right edge
      {huge, huge, huge, -huge, 0},
      {NAN, 0, 100, 100, 0},
      {INFINITY, 7519, 0, 7519, 0},
      // Both ends far beyond one edge, and far beyond it on both sides: the
      // first once overflowed on its way to the clipping.
      {1e38, 7519, 1e22, 7519, 0},
      {-1e38, 7519, -1e22, 7519, 0},
      {1e22, 7519, 1e38, 7519, 0},
      {15000, 1e38, 15000, 1e22, 0},
      {15000, -1e38, 15000, -1e22, 0},
      {-1e38, 7519, 1e22, 7519, 400},
      {1e38, 7519, -1e22, 7519, 400},
      {15000, -1e38, 15000, 1e22, 1},
      {15000, 1e22, 15000, -huge, 1},
      {1e38, -1e38, 1e22, -1e22, 0},
      {-1e38, 1e38, 1e22, -1e22, -1},  // through the window: any dots, no overflow
  };
  // clang-format on
  for (const Case& c : cases) {
    GraphicsPlane plane;
    // The box of the same corners, in another colour: its sides run as far.
    DrawWorldBox(plane, kPreviewViewport, c.x1, c.y1, c.x2, c.y2, 5, kSolidPattern);
    DrawWorldLine(plane, kPreviewViewport, c.x1, c.y1, c.x2, c.y2, kInk, kSolidPattern);
    int inked = 0;
    for (int x = 0; x < GraphicsPlane::kWidth; ++x) inked += plane.Dot(x, 100) == kInk;
    if (c.inked_on_row_100 >= 0) {
      EXPECT_EQ(inked, c.inked_on_row_100) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
    for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
      for (int x = 0; x < 240; ++x) ASSERT_EQ(plane.Dot(x, y), 0);
    }
  }
  // Arcs whose radius lines run from a far centre.
  for (const double centre : {1e38, -1e38, 1e22}) {
    GraphicsPlane plane;
    DrawWorldArc(plane, kPreviewViewport, centre, 15000, 1e30, -0.1, -0.2, kInk);
    DrawWorldArc(plane, kPreviewViewport, 15000, centre, centre, -1, -2, kInk);
    DrawWorldArc(plane, kPreviewViewport, centre, centre, 3e38, -3, -6, kInk);
    for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
      for (int x = 0; x < 240; ++x) ASSERT_EQ(plane.Dot(x, y), 0);
    }
  }
  // Circles: huge radii through the window, huge centres, not finite values.
  GraphicsPlane plane;
  DrawWorldCircle(plane, kPreviewViewport, -1e9, 15000, 1e9 + 15000, kInk);
  EXPECT_EQ(plane.Dot(440, 200), kInk);  // the circle passes through the centre dot
  DrawWorldCircle(plane, kPreviewViewport, huge, huge, huge, kInk);
  DrawWorldCircle(plane, kPreviewViewport, 15000, 15000, INFINITY, kInk);
  DrawWorldArc(plane, kPreviewViewport, 15000, 15000, 1000, NAN, 1, kInk);
  DrawWorldCircle(plane, kPreviewViewport, 15000, 15000, -100, kInk);
  for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
    for (int x = 0; x < 240; ++x) ASSERT_EQ(plane.Dot(x, y), 0);
  }
}

// Every dot of the circle lies within a dot of the true circle and has at
// least two 8-neighbours, and all dots form one 8-connected ring.
TEST(PlaneRaster, CirclesHaveNoGaps) {
  const int radii[] = {1, 2, 3, 4, 5, 7, 10, 13, 37, 64, 100, 150, 199};
  for (const int r : radii) {
    GraphicsPlane plane;
    const double world_r = r * 30000.0 / 399.0;
    DrawWorldCircle(plane, kPreviewViewport, 15000, 15000, world_r, kInk);
    const DotSet dots = InkedDots(plane);
    ASSERT_FALSE(dots.empty()) << r;
    for (const std::pair<int, int>& d : dots) {
      const double distance = std::hypot(d.first - 440, d.second - 200);
      EXPECT_LT(std::fabs(distance - r), 1.0) << "radius " << r;
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          neighbours += (dx != 0 || dy != 0) && dots.count({d.first + dx, d.second + dy});
        }
      }
      EXPECT_GE(neighbours, 2) << "radius " << r << " at " << d.first << "," << d.second;
    }
    DotSet reached = {*dots.begin()};
    std::vector<std::pair<int, int>> open = {*dots.begin()};
    while (!open.empty()) {
      const std::pair<int, int> d = open.back();
      open.pop_back();
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const std::pair<int, int> n{d.first + dx, d.second + dy};
          if (dots.count(n) && reached.insert(n).second) open.push_back(n);
        }
      }
    }
    EXPECT_EQ(reached.size(), dots.size()) << "radius " << r;
    EXPECT_TRUE(dots.count({440 + r, 200}) && dots.count({440 - r, 200}) &&
                dots.count({440, 200 + r}) && dots.count({440, 200 - r}))
        << "radius " << r;
  }
}

TEST(PlaneRaster, RadiusZeroIsOneDot) {
  GraphicsPlane plane;
  DrawWorldCircle(plane, kPreviewViewport, 15000, 15000, 0, kInk);
  EXPECT_EQ(InkedDots(plane), (DotSet{{440, 200}}));
  GraphicsPlane arc_plane;
  DrawWorldArc(arc_plane, kPreviewViewport, 15000, 15000, 30, -1, -2, kInk);  // 0.4 dots
  EXPECT_EQ(InkedDots(arc_plane), (DotSet{{440, 200}}));
}

// Which quarters of the circle an arc covers, counter-clockwise on screen.
TEST(PlaneRaster, ArcsRunCounterClockwiseFromStartToEnd) {
  struct Case {
    double start, end;
    bool right, top, left, bottom;                          // the four axis dots at radius 40
    bool upper_right, upper_left, lower_left, lower_right;  // quarter midpoints
  };
  // clang-format off
  const Case cases[] = {
      {0, kPi / 2, true, true, false, false, true, false, false, false},
      {kPi / 2, kPi, false, true, true, false, false, true, false, false},
      {kPi, 3 * kPi / 2, false, false, true, true, false, false, true, false},
      {3 * kPi / 2, kPi / 2, true, true, false, true, true, false, false, true},
      {0, 2 * kPi, true, true, true, true, true, true, true, true},
      {static_cast<float>(kPi / 2), static_cast<float>(kPi), false, true, true, false, false,
       true, false, false},
      {0, static_cast<float>(2 * kPi), true, true, true, true, true, true, true, true},
      {0, kPi + 0.01, true, true, true, false, true, true, false, false},
      {0.03, 6.26, false, true, true, true, true, true, true, true},  // all but 0 +- 0.02
      {0.02, 0.05, false, false, false, false, false, false, false, false},
  };
  // clang-format on
  const int r = 40;
  const double world_r = 40 * 30000.0 / 399.0;
  const int diagonal = static_cast<int>(std::lround(r / std::sqrt(2.0)));
  for (const Case& c : cases) {
    GraphicsPlane plane;
    DrawWorldArc(plane, kPreviewViewport, 15000, 15000, world_r, c.start, c.end, kInk);
    const auto inked = [&](int dx, int dy) {
      // The circle's dot nearest to the direction, within one dot.
      for (int ey = -1; ey <= 1; ++ey) {
        for (int ex = -1; ex <= 1; ++ex) {
          if (plane.Dot(440 + dx + ex, 200 + dy + ey) == kInk) return true;
        }
      }
      return false;
    };
    EXPECT_EQ(plane.Dot(440 + r, 200) == kInk, c.right) << c.start << " " << c.end;
    EXPECT_EQ(plane.Dot(440, 200 - r) == kInk, c.top) << c.start << " " << c.end;
    EXPECT_EQ(plane.Dot(440 - r, 200) == kInk, c.left) << c.start << " " << c.end;
    EXPECT_EQ(plane.Dot(440, 200 + r) == kInk, c.bottom) << c.start << " " << c.end;
    EXPECT_EQ(inked(diagonal, -diagonal), c.upper_right) << c.start << " " << c.end;
    EXPECT_EQ(inked(-diagonal, -diagonal), c.upper_left) << c.start << " " << c.end;
    EXPECT_EQ(inked(-diagonal, diagonal), c.lower_left) << c.start << " " << c.end;
    EXPECT_EQ(inked(diagonal, diagonal), c.lower_right) << c.start << " " << c.end;
  }
}

// A negative angle draws the arc for its magnitude and a radius to that end.
TEST(PlaneRaster, NegativeAnglesAddRadiusLines) {
  struct Case {
    double start, end;
    bool line_right, line_up, line_left, line_down;
  };
  // clang-format off
  const Case cases[] = {
      {-kPi / 2, kPi, false, true, false, false},
      {kPi / 2, -kPi, false, false, true, false},
      {-1e-30, -kPi / 2, true, true, false, false},  // -0 is not negative, -1e-30 is
      {0, kPi / 2, false, false, false, false},
      {-kPi, -3 * kPi / 2, false, false, true, true},
  };
  // clang-format on
  const int r = 30;
  const double world_r = 30 * 30000.0 / 399.0;
  for (const Case& c : cases) {
    GraphicsPlane plane;
    DrawWorldArc(plane, kPreviewViewport, 15000, 15000, world_r, c.start, c.end, kInk);
    const auto ray = [&](int dx, int dy) {  // the dots between centre and circle
      for (int i = 1; i < r; ++i) {
        if (plane.Dot(440 + dx * i, 200 + dy * i) != kInk) return false;
      }
      return true;
    };
    EXPECT_EQ(ray(1, 0), c.line_right) << c.start << " " << c.end;
    EXPECT_EQ(ray(0, -1), c.line_up) << c.start << " " << c.end;
    EXPECT_EQ(ray(-1, 0), c.line_left) << c.start << " " << c.end;
    EXPECT_EQ(ray(0, 1), c.line_down) << c.start << " " << c.end;
  }
}

TEST(PlaneRaster, BoxIsFourSidesWithPatternFromTheSmallerEnd) {
  GraphicsPlane plane;
  // Corners given right-top first: dots (280, 13) and (253, 27).
  DrawWorldBox(plane, kPreviewViewport, 3000, 1000, 1000, 2000, kInk, 0x8000);
  // Top and bottom from x 253 every 16 dots; left and right from y 13.
  EXPECT_EQ(InkedDots(plane), (DotSet{{253, 13}, {269, 13}, {253, 27}, {269, 27}, {280, 13}}));
  GraphicsPlane solid;
  DrawWorldBox(solid, kPreviewViewport, 1000, 1000, 3000, 2000, kInk, kSolidPattern);
  EXPECT_EQ(InkedDots(solid).size(), size_t{2 * 28 + 2 * 13});
}

}  // namespace
}  // namespace morva
