// Compares the forms of the text preview on a real page: the plot file is
// drawn by the preview as in a run, painted in each form and read back dot
// by dot as the terminal shows it. Printed per form: the figures' dots that
// show in their own colour, the cyan dots (the grid, and figures in cyan)
// that show cyan, and how many dots show a figure's colour for each dot the
// figures drew (1.0 would be exact; more is lines drawn thicker).
// Usage: symbol_styles PLOT.V5
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "convert/convert_plot_file.h"
#include "fakes/memory_console.h"
#include "fakes/memory_file_system.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "state/program_state.h"
#include "support/shown_symbols.h"
#include "terminal/symbol_painter.h"
#include "text/error.h"

namespace {

constexpr int kPage = 7;
constexpr int kCyan = 3;

void Report(const morva::GraphicsPlane& plane, morva::SymbolStyle style, const char* name) {
  morva::ViewportSymbols cells;
  morva::PaintViewportSymbols(plane, style, cells);
  long figure = 0, figure_kept = 0, cyan = 0, cyan_kept = 0, figure_shown = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 240; x < 640; ++x) {
      const int drawn = plane.Dot(x, y);
      const uint8_t shown = morva::ShownColor(cells, x, y);
      if (shown != morva::AnsiColor(kPage) && shown != morva::AnsiColor(kCyan)) ++figure_shown;
      if (drawn == kCyan) {
        ++cyan;
        cyan_kept += shown == morva::AnsiColor(kCyan);
      } else if (drawn != kPage) {
        ++figure;
        figure_kept += shown == morva::AnsiColor(drawn);
      }
    }
  }
  std::printf(
      "%-12s figure dots in their colour %5.1f %%   cyan dots in cyan %5.1f %%   figure colour shown per figure dot %4.1f\n",
      name, 100.0 * figure_kept / figure, 100.0 * cyan_kept / cyan,
      static_cast<double>(figure_shown) / figure);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PLOT.V5\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  morva::MemoryFileSystem files;
  files.files["IN.V5"] = bytes.str();
  morva::ProgramState state;
  morva::LoadPromptTextsAndDefaults(state);
  state.InputFile = "IN.V5";
  state.OutputFile = "OUT.GRA";
  state.FontNumberField = "0,";
  state.KanjiFaceField = "2,";
  state.FontStyleField = "0,";
  morva::MemoryConsole console;
  morva::SetUpPreview(console);
  morva::PlaneDrawing drawing(console);
  try {
    morva::ConvertPlotFile(state, files, drawing);
  } catch (const morva::MorvaError& error) {
    std::fprintf(stderr, "error %d in %s\n", error.number(), error.routine().c_str());
    return 1;
  }
  Report(console.Plane(), morva::SymbolStyle::kBraille, "Braille");
  Report(console.Plane(), morva::SymbolStyle::kSextant, "sextants");
  Report(console.Plane(), morva::SymbolStyle::kHalfBlocks, "half blocks");
  return 0;
}
