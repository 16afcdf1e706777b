// Feeds arbitrary bytes as a plot file to the conversion: twice in a row
// one line after the other with a preview that insists on finite arguments
// and a known colour and draws into a real graphics plane, and in pieces on
// worker threads without a preview, which must give the same GRA file, the
// same error and the same line at which Ngraph stops reading, the line the
// full rule finds. A numbered
// error is an expected outcome; a crash, undefined behaviour, a hang or a
// difference is not.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "convert/ngraph_reading.h"
#include "fuzz_target.h"
#include "platform/memory_console.h"
#include "platform/memory_file_system.h"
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
        return ConvertPlotFileInChunks(state, files, ChunkOptions{1 << 16, 1});
      });
  const std::vector<Outcome> small_pieces =
      TwoRuns(plot, [](ProgramState& state, FileSystem& files) {
        return ConvertPlotFileInChunks(state, files, ChunkOptions{8, 2, 64});
      });
  if (!(whole_pieces == one_by_one) || !(small_pieces == one_by_one)) std::abort();
  // The line reported is the first that the full rule finds past the header,
  // whatever short cuts the composers took.
  for (const Outcome& outcome : one_by_one) {
    if (outcome.error != 0) continue;
    std::string first_refused;
    size_t start = 0;
    for (int line = 0; start < outcome.gra.size(); ++line) {
      const size_t end = outcome.gra.find("\r\n", start);
      if (end == std::string::npos) break;
      const std::string_view text(outcome.gra.data() + start, end - start);
      if (line >= 6 && NgraphStopsReadingAt(text)) {
        first_refused = text;
        break;
      }
      start = end + 2;
    }
    if (first_refused != (outcome.refused ? outcome.refused->text : "")) std::abort();
  }
  return 0;
}
