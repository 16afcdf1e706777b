// The program flow: the stages in their fixed order, each a call on the one
// program state. The dialogue runs once; the conversion and the margin
// prompts repeat for as long as the user asks to set the margins again.
#include "run_program.h"

#include "convert/convert_plot_file.h"
#include "dialogue/settings_dialogue.h"
#include "dialogue/start_screen.h"
#include "finish/finishing_stage.h"
#include "finish/margin_rerun.h"
#include "platform/png_file.h"
#include "plot_file_argument.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "settings_file.h"

namespace morva {

int RunProgram(ProgramState& state, Platform& platform, const ProgramOptions& options) {
  Console& console = platform.console;

  console.ClearScreen();
  LoadPromptTextsAndDefaults(state);
  // Values of MORVA.INI over the defaults; a missing or short file is no error.
  LoadSettingsFile(state, platform.files, platform.environment);
  DrawStartScreen(state, console);
  // Taken after the start screen, so its value column first shows entry 1 empty.
  state.InputFile = PlotFileFromArgument(options.plot_file);
  state.PreviewFile = options.preview_path;
  AskSettings(state, console, platform.files);

  // The first picture is a new file; later runs replace their own.
  WriteMode preview_mode = WriteMode::kCreateNew;
  for (;;) {
    SetUpPreview(console);
    PlaneDrawing drawing(console);
    ConvertPlotFile(state, platform.files, drawing);
    console.Update(true);
    if (!options.preview_path.empty()) {
      WritePreviewPng(console.Plane(), options.preview_scale, platform.files, options.preview_path,
                      preview_mode);
      preview_mode = WriteMode::kReplace;
    }
    if (AskMarginRerun(console) == MarginRerunAnswer::kEnd) break;
    // The margins again on a fresh start screen; the other answers stand.
    console.ClearScreen();
    DrawStartScreen(state, console);
    AskMargins(state, console);
  }
  HandOverToGra2(state, console, platform.commands);
  // EndProgram: main closes what is still open and ends with status 0.
  return 0;
}

}  // namespace morva
