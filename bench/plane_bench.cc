// Costs of drawing on the graphics plane: typical preview lines, circles
// and arcs in world units, a clipped far line, the whole preview set-up,
// and a page of mixed figures drawn by today's rasteriser and by its
// earlier, plainer form side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "plane/plane_raster.h"
#include "platform/console.h"
#include "platform/graphics_plane.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "support/reference_plane_raster.h"

namespace morva {
namespace {

// A console that only holds the plane: measures the drawing alone.
class PlaneOnlyConsole final : public Console {
 public:
  void ClearScreen() override { plane.Clear(); }
  void MoveCursor(int, int) override {}
  void SetTextColor(int color) override { plane.SetDrawColor(color % 8); }
  void PrintText(std::string_view) override {}
  void PrintLine(std::string_view) override {}
  FileName ReadTypedLine() override { return FileName(); }
  std::string PollKey() override { return std::string(); }
  std::string WaitKey() override { return std::string(); }
  GraphicsPlane& Plane() override { return plane; }
  GraphicsPlane plane;
};

// Lines of a page: state.range(0) world units long, in varying directions.
void BM_WorldLine(benchmark::State& state) {
  GraphicsPlane plane;
  const double length = static_cast<double>(state.range(0));
  const uint16_t pattern = static_cast<uint16_t>(state.range(1));
  int i = 0;
  for (auto _ : state) {
    const double x = 2000 + (i * 37) % 20000;
    const double y = 2000 + (i * 53) % 20000;
    const double dy = (i % 3 - 1) * length * 0.5;
    DrawWorldLine(plane, kPreviewViewport, x, y, x + length, y + dy, 2, pattern);
    ++i;
  }
  benchmark::DoNotOptimize(plane.Dots());
}
BENCHMARK(BM_WorldLine)
    ->Args({500, 0xFFFF})
    ->Args({5000, 0xFFFF})
    ->Args({30000, 0xFFFF})
    ->Args({5000, 0xF0F0});

void BM_FarClippedLine(benchmark::State& state) {
  GraphicsPlane plane;
  for (auto _ : state) {
    DrawWorldLine(plane, kPreviewViewport, -1e9, 15000, 1e9, 15001, 2, 0xFFFF);
  }
  benchmark::DoNotOptimize(plane.Dots());
}
BENCHMARK(BM_FarClippedLine);

void BM_WorldCircle(benchmark::State& state) {
  GraphicsPlane plane;
  const double r = static_cast<double>(state.range(0));
  for (auto _ : state) DrawWorldCircle(plane, kPreviewViewport, 15000, 15000, r, 4);
  benchmark::DoNotOptimize(plane.Dots());
}
BENCHMARK(BM_WorldCircle)->Arg(300)->Arg(3000)->Arg(14000);

void BM_WorldArc(benchmark::State& state) {
  GraphicsPlane plane;
  const double r = static_cast<double>(state.range(0));
  for (auto _ : state) {
    DrawWorldArc(plane, kPreviewViewport, 15000, 15000, r, -0.3, std::numbers::pi * 1.5, 4);
  }
  benchmark::DoNotOptimize(plane.Dots());
}
BENCHMARK(BM_WorldArc)->Arg(300)->Arg(3000);

// A text record's placeholder through the Drawing interface: box and two
// diagonals of a 5 mm character, in one call as the text record draws it.
void BM_TextPlaceholder(benchmark::State& state) {
  PlaneOnlyConsole console;
  PlaneDrawing drawing(console);
  int i = 0;
  for (auto _ : state) {
    const float x = static_cast<float>(1000 + (i * 500) % 20000);
    const float y = static_cast<float>(2000 + (i / 40) % 20000);
    drawing.DrawCrossedBox(x, y, x + 500, y - 500);
    ++i;
  }
  benchmark::DoNotOptimize(console.plane.Dots());
}
BENCHMARK(BM_TextPlaceholder);

// One figure of a page, in world units as the records give them.
struct PageFigure {
  enum Kind { kLine, kCircle, kArc, kText } kind;
  float a, b, c, d, e;  // ends, or centre, radius and angles
  uint16_t pattern;
};

// The mix of bench/make_plot_file.py: lines and polylines of the whole page
// in varying patterns, circles and arcs of 0.1 to 50 mm, and words of 3.5 mm
// characters, each a box and its two diagonals.
std::vector<PageFigure> MixedPage() {
  std::mt19937 random(17);
  const auto uniform = [&](double low, double high) {
    return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
  };
  const uint16_t patterns[] = {kSolidPattern, kSolidPattern, kSolidPattern,
                               0xF0F0,        0xFF18,        kDottedPattern};
  std::vector<PageFigure> page;
  while (page.size() < 20000) {
    const float kind = uniform(0, 1);
    const uint16_t pattern = patterns[random() % 6];
    if (kind < 0.60f) {
      page.push_back({PageFigure::kLine, uniform(0, 30000), uniform(0, 30000), uniform(0, 30000),
                      uniform(0, 30000), 0, pattern});
    } else if (kind < 0.72f) {
      page.push_back({PageFigure::kCircle, uniform(0, 30000), uniform(0, 30000), uniform(10, 5000),
                      0, 0, kSolidPattern});
    } else if (kind < 0.78f) {
      const float start = uniform(-2 * std::numbers::pi, 2 * std::numbers::pi);
      page.push_back({PageFigure::kArc, uniform(0, 30000), uniform(0, 30000), uniform(10, 5000),
                      start, uniform(std::abs(start), 2 * std::numbers::pi), kSolidPattern});
    } else if (kind < 0.90f) {
      float x = uniform(0, 30000);
      float y = uniform(0, 30000);
      for (int n = static_cast<int>(random() % 11) + 1; n > 0; --n) {
        const float nx = uniform(0, 30000);
        const float ny = uniform(0, 30000);
        page.push_back({PageFigure::kLine, x, y, nx, ny, 0, pattern});
        x = nx;
        y = ny;
      }
    } else {
      float x = uniform(0, 25000);
      const float y = uniform(0, 30000);
      for (int n = static_cast<int>(random() % 12) + 1; n > 0; --n, x += 350) {
        page.push_back({PageFigure::kText, x, y, x + 350, y - 350, 0, kSolidPattern});
      }
    }
  }
  return page;
}

// The drawing operations of one rasteriser, so both draw the same page.
struct TodaysRaster {
  static void Line(GraphicsPlane& p, float x1, float y1, float x2, float y2, uint16_t pattern) {
    DrawWorldLine(p, kPreviewViewport, x1, y1, x2, y2, 2, pattern);
  }
  static void Box(GraphicsPlane& p, float x1, float y1, float x2, float y2) {
    DrawWorldBox(p, kPreviewViewport, x1, y1, x2, y2, 2, kSolidPattern);
  }
  static void Circle(GraphicsPlane& p, float cx, float cy, float r) {
    DrawWorldCircle(p, kPreviewViewport, cx, cy, r, 2);
  }
  static void Arc(GraphicsPlane& p, float cx, float cy, float r, float start, float end) {
    DrawWorldArc(p, kPreviewViewport, cx, cy, r, start, end, 2);
  }
  static void CrossedBox(GraphicsPlane& p, float x1, float y1, float x2, float y2) {
    DrawWorldCrossedBox(p, kPreviewViewport, x1, y1, x2, y2, 2);
  }
};

struct ReferenceRaster {
  static void Line(GraphicsPlane& p, float x1, float y1, float x2, float y2, uint16_t pattern) {
    reference_raster::DrawWorldLine(p, kPreviewViewport, x1, y1, x2, y2, 2, pattern);
  }
  static void Box(GraphicsPlane& p, float x1, float y1, float x2, float y2) {
    reference_raster::DrawWorldBox(p, kPreviewViewport, x1, y1, x2, y2, 2, kSolidPattern);
  }
  static void Circle(GraphicsPlane& p, float cx, float cy, float r) {
    reference_raster::DrawWorldCircle(p, kPreviewViewport, cx, cy, r, 2);
  }
  static void Arc(GraphicsPlane& p, float cx, float cy, float r, float start, float end) {
    reference_raster::DrawWorldArc(p, kPreviewViewport, cx, cy, r, start, end, 2);
  }
  static void CrossedBox(GraphicsPlane& p, float x1, float y1, float x2, float y2) {
    Box(p, x1, y1, x2, y2);
    Line(p, x1, y1, x2, y2, kSolidPattern);
    Line(p, x2, y1, x1, y2, kSolidPattern);
  }
};

// Per figure of the mixed page; the ratio of the two lines is the gain.
template <typename Raster>
void BM_MixedPage(benchmark::State& state) {
  static const std::vector<PageFigure> page = MixedPage();
  GraphicsPlane plane;
  for (auto _ : state) {
    for (const PageFigure& f : page) {
      switch (f.kind) {
        case PageFigure::kLine:
          Raster::Line(plane, f.a, f.b, f.c, f.d, f.pattern);
          break;
        case PageFigure::kCircle:
          Raster::Circle(plane, f.a, f.b, f.c);
          break;
        case PageFigure::kArc:
          Raster::Arc(plane, f.a, f.b, f.c, f.d, f.e);
          break;
        case PageFigure::kText:
          Raster::CrossedBox(plane, f.a, f.b, f.c, f.d);
          break;
      }
    }
    benchmark::DoNotOptimize(plane.Dots());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_MixedPage<TodaysRaster>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedPage<ReferenceRaster>)->Unit(benchmark::kMillisecond);

void BM_SetUpPreview(benchmark::State& state) {
  PlaneOnlyConsole console;
  for (auto _ : state) SetUpPreview(console);
  benchmark::DoNotOptimize(console.plane.Dots());
}
BENCHMARK(BM_SetUpPreview);

}  // namespace
}  // namespace morva

BENCHMARK_MAIN();
