// Feeds arbitrary bytes as a plot file to the conversion: twice in a row
// one line after the other with a preview that insists on finite arguments
// and a known colour and draws into a real graphics plane, and in pieces as
// the workers translate them (on this thread, so one input always runs the
// same code), which must give the same GRA file, the same error and the
// same line at which Ngraph stops reading: the one GraLineNgraphStopsAt
// finds in the file as written, after a numbered error too. Drawn in
// pieces, each into a layer laid over the page as it is joined, the page
// must end dot for dot as the one drawn one line after the other. A numbered
// error is an expected outcome; a crash, undefined behaviour, a hang or a
// difference is not.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "convert/ngraph_reading.h"
#include "fakes/memory_console.h"
#include "fakes/memory_file_system.h"
#include "fuzz_target.h"
#include "platform/preview_screen.h"
#include "preview/layered_plane_drawing.h"
#include "preview/plane_drawing.h"
#include "state/program_state.h"
#include "text/error.h"

namespace morva {
namespace {

// Checks each figure, then hands it on to the graphics plane.
class CheckingDrawing final : public Drawing {
 public:
  void SetDrawColor(int color) override {
    if (color < 0 || color > 7) std::abort();
    plane_.SetDrawColor(color);
  }
  void DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) override {
    Check({x1, y1, x2, y2});
    plane_.DrawLine(x1, y1, x2, y2, pattern);
  }
  void DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) override {
    Check({x1, y1, x2, y2});
    plane_.DrawBox(x1, y1, x2, y2, pattern);
  }
  void DrawArc(float cx, float cy, float r) override {
    Check({cx, cy, r});
    if (r < 0) std::abort();
    plane_.DrawArc(cx, cy, r);
  }
  void DrawArc(float cx, float cy, float r, float start, float end) override {
    Check({cx, cy, r, start, end});
    if (r < 0 || std::fabs(start) > 6.2831855f || std::fabs(end) > 6.2831855f) std::abort();
    plane_.DrawArc(cx, cy, r, start, end);
  }
  // The page drawn so far.
  const GraphicsPlane& Page() { return console_.Plane(); }

 private:
  MemoryConsole console_;
  PlaneDrawing plane_{console_};

  static void Check(std::initializer_list<float> values) {
    for (float value : values) {
      if (!std::isfinite(value)) std::abort();
    }
  }
};

struct Outcome {
  std::string gra;
  int error = 0;
  int64_t line = 0;
  std::optional<RefusedGraLine> refused;
  bool operator==(const Outcome&) const = default;
};

ProgramState FuzzState() {
  ProgramState state;
  LoadPromptTextsAndDefaults(state);
  state.InputFile = "IN.V5";
  state.OutputFile = "OUT.GRA";
  state.FontNumberField = "0,";
  state.KanjiFaceField = "2,";
  state.FontStyleField = "0,";
  state.LeftOffset = -300;
  state.TopOffset = 150;
  return state;
}

// Two runs over the same state (a margin re-run); the outcome of each.
template <typename Run>
std::vector<Outcome> TwoRuns(const std::string& plot, Run run) {
  ProgramState state = FuzzState();
  MemoryFileSystem files;
  files.files["IN.V5"] = plot;
  std::vector<Outcome> outcomes;
  for (int pass = 0; pass < 2; ++pass) {
    Outcome outcome;
    try {
      outcome.refused = run(state, files).refused;
    } catch (const ConversionError& error) {
      outcome.error = error.number();
      outcome.line = error.plot_line();
      outcome.refused = error.refused;
    } catch (const MorvaError& error) {
      outcome.error = error.number();
      outcome.line = error.plot_line();
    }
    // A numbered error stops the run; the GRA file must still be closed.
    if (files.open_files != 0) std::abort();
    outcome.gra = files.files["OUT.GRA"];
    outcomes.push_back(outcome);
  }
  return outcomes;
}

}  // namespace
}  // namespace morva

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morva;
  const std::string plot(reinterpret_cast<const char*>(data), size);
  CheckingDrawing checking;
  const std::vector<Outcome> one_by_one =
      TwoRuns(plot, [&](ProgramState& state, FileSystem& files) {
        return ConvertPlotFile(state, files, checking);
      });
  // One piece for the whole input, and a cut every few bytes with lines
  // read one after the other where 64 bytes hold no line end.
  const std::vector<Outcome> whole_pieces =
      TwoRuns(plot, [](ProgramState& state, FileSystem& files) {
        return ConvertPlotFileInChunks(state, files, ChunkOptions{1 << 16, -1});
      });
  const std::vector<Outcome> small_pieces =
      TwoRuns(plot, [](ProgramState& state, FileSystem& files) {
        return ConvertPlotFileInChunks(state, files, ChunkOptions{8, -1, 64});
      });
  // Every token held whole, however long: a token past the bytes the reader
  // holds is read back from the plot file to the same bytes.
  const std::vector<Outcome> whole_tokens =
      TwoRuns(plot, [](ProgramState& state, FileSystem& files) {
        return ConvertPlotFileInChunks(state, files, ChunkOptions{1 << 16, 1, 1 << 20, SIZE_MAX});
      });
  // Kept from input to input with its layers, as a margin re-run keeps
  // them, so an input costs no new layers.
  static PlaneScreen page;
  static LayeredPlaneDrawing layers(page);
  page.ClearScreen();
  page.Plane().SetDrawColor(7);  // the colour a new plane starts with
  const std::vector<Outcome> layered_pieces =
      TwoRuns(plot, [&](ProgramState& state, FileSystem& files) {
        return ConvertPlotFileInChunks(state, files, ChunkOptions{8, -1, 64}, layers);
      });
  if (!(whole_pieces == one_by_one) || !(small_pieces == one_by_one) ||
      !(whole_tokens == one_by_one) || !(layered_pieces == one_by_one))
    std::abort();
  constexpr size_t kDots = GraphicsPlane::kWidth * GraphicsPlane::kHeight;
  if (std::memcmp(page.Plane().Dots(), checking.Page().Dots(), kDots) != 0) std::abort();
  // The line reported is the one the full rule finds in the file past its
  // six header lines, whatever short cuts the composers took.
  for (const Outcome& outcome : one_by_one) {
    size_t body = 0;
    for (int line = 0; line < 6; ++line) {
      body = outcome.gra.find("\r\n", body);
      if (body == std::string::npos) std::abort();
      body += 2;
    }
    const std::optional<std::string_view> stop =
        GraLineNgraphStopsAt(std::string_view(outcome.gra).substr(body));
    if (stop.value_or("") != (outcome.refused ? outcome.refused->text : "")) std::abort();
  }
  return 0;
}
