// Costs of drawing on the graphics plane: typical preview lines, circles
// and arcs in world units, a clipped far line, and the whole preview set-up.
#include <benchmark/benchmark.h>

#include <numbers>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/graphics_plane.h"
#include "platform/plane_raster.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"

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
  std::string ReadLine() override { return std::string(); }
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
// diagonals of a 5 mm character.
void BM_TextPlaceholder(benchmark::State& state) {
  PlaneOnlyConsole console;
  PlaneDrawing drawing(console);
  int i = 0;
  for (auto _ : state) {
    const float x = static_cast<float>(1000 + (i * 500) % 20000);
    const float y = static_cast<float>(2000 + (i / 40) % 20000);
    drawing.DrawBox(x, y, x + 500, y - 500, 0xFFFF);
    drawing.DrawLine(x, y, x + 500, y - 500, 0xFFFF);
    drawing.DrawLine(x + 500, y, x, y - 500, 0xFFFF);
    ++i;
  }
  benchmark::DoNotOptimize(console.plane.Dots());
}
BENCHMARK(BM_TextPlaceholder);

void BM_SetUpPreview(benchmark::State& state) {
  PlaneOnlyConsole console;
  for (auto _ : state) SetUpPreview(console);
  benchmark::DoNotOptimize(console.plane.Dots());
}
BENCHMARK(BM_SetUpPreview);

}  // namespace
}  // namespace morva

BENCHMARK_MAIN();
