// What Console::Update costs the conversion when it is called after every
// record on a real terminal (a pseudo-terminal here, drained by a thread):
// most calls must return without drawing.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "terminal/symbol_style.h"
#include "terminal/terminal_console.h"
#include "terminal/terminal_graphics.h"

namespace {

void BM_TerminalUpdate(benchmark::State& state) {
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  std::atomic<bool> stop = false;
  std::thread drain([&] {
    char buffer[65536];
    while (!stop) {
      pollfd fd{master, POLLIN, 0};
      if (poll(&fd, 1, 20) > 0 && read(master, buffer, sizeof buffer) <= 0) break;
    }
  });
  {
    morva::TerminalConsole console(slave, slave);
    int64_t n = 0;
    for (auto _ : state) {
      console.Plane().SetDot(240 + static_cast<int>(n % 400), static_cast<int>((n / 400) % 400), 7);
      console.Update(false);
      ++n;
    }
  }
  stop = true;
  drain.join();
  close(master);
  close(slave);
}
BENCHMARK(BM_TerminalUpdate)->MinTime(1.0);

// One redraw's parts: the viewport as symbols (0 Braille, 1 sextants,
// 2 half blocks), and the screen composed and written out in full.
void BM_PaintSymbols(benchmark::State& state) {
  morva::GraphicsPlane plane;
  for (int y = 0; y < 400; y += 3) {
    for (int x = 240; x < 640; ++x) plane.SetDot(x, y, static_cast<uint8_t>(x % 8));
  }
  morva::ViewportPainter painter(false);
  painter.SetSymbolStyle(static_cast<morva::SymbolStyle>(state.range(0)));
  morva::ViewportSymbols symbols;
  for (auto _ : state) painter.PaintSymbols(plane, symbols);
}
BENCHMARK(BM_PaintSymbols)->Arg(0)->Arg(1)->Arg(2);

void BM_ComposeAndRenderFullScreen(benchmark::State& state) {
  morva::TextScreen screen;
  for (int row = 1; row <= 25; ++row) {
    screen.SetColor(row % 32);
    screen.MoveCursor(row, 1);
    screen.Print(std::string(40, 'x') + "\x88\x9f\x88\x9f" + std::string(36, ' '), false);
  }
  for (auto _ : state) {
    const morva::ShownFrame frame =
        morva::ComposeFrame(screen, morva::GraphicsMode::kNone, nullptr);
    benchmark::DoNotOptimize(morva::RenderFrame(nullptr, frame));
  }
}
BENCHMARK(BM_ComposeAndRenderFullScreen);

}  // namespace

BENCHMARK_MAIN();
