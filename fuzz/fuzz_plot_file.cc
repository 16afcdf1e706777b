// Feeds arbitrary bytes as a plot file to the conversion, once with no
// preview and once with a preview that insists on finite arguments and a
// known colour. A numbered error is an expected outcome; a crash, undefined
// behaviour or a hang is not.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/program_state.h"
#include "convert/convert_plot_file.h"
#include "platform/memory_file_system.h"
#include "text/error.h"

namespace morva {
namespace {

class CheckingDrawing final : public Drawing {
 public:
  void SetDrawColor(int color) override {
    if (color < 0 || color > 7) std::abort();
  }
  void DrawLine(float x1, float y1, float x2, float y2, uint16_t) override { Check({x1, y1, x2, y2}); }
  void DrawBox(float x1, float y1, float x2, float y2, uint16_t) override { Check({x1, y1, x2, y2}); }
  void DrawArc(float cx, float cy, float r) override {
    Check({cx, cy, r});
    if (r < 0) std::abort();
  }
  void DrawArc(float cx, float cy, float r, float start, float end) override {
    Check({cx, cy, r, start, end});
    if (r < 0 || std::fabs(start) > 6.2831855f || std::fabs(end) > 6.2831855f) std::abort();
  }

 private:
  static void Check(std::initializer_list<float> values) {
    for (float value : values) {
      if (!std::isfinite(value)) std::abort();
    }
  }
};

void ConvertOnce(const std::string& plot, Drawing& drawing, bool twice) {
  ProgramState state;
  LoadPromptTextsAndDefaults(state);
  state.InputFile = "IN.V5";
  state.OutputFile = "OUT.GRA";
  state.FontNumberField = "0,";
  state.KanjiFaceField = "2,";
  state.FontStyleField = "0,";
  state.LeftOffset = -300;
  state.TopOffset = 150;
  MemoryFileSystem files;
  files.files["IN.V5"] = plot;
  for (int run = 0; run < (twice ? 2 : 1); ++run) {
    try {
      ConvertPlotFile(state, files, drawing);
    } catch (const MorvaError&) {
      // A numbered error stops the run; the GRA file must still be closed.
    }
    if (files.open_files != 0) std::abort();
  }
}

}  // namespace
}  // namespace morva

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string plot(reinterpret_cast<const char*>(data), size);
  morva::NoDrawing nothing;
  morva::ConvertOnce(plot, nothing, false);
  morva::CheckingDrawing checking;
  morva::ConvertOnce(plot, checking, true);
  return 0;
}
