// The program flow: the stages in their fixed order, each a call on the one
// program state. The dialogue runs once; the conversion and the margin
// prompts repeat for as long as the user asks to set the margins again.
#include "app/run_program.h"

#include "app/plot_file_argument.h"
#include "app/settings_file.h"
#include "convert/convert_plot_file.h"
#include "dialogue/settings_dialogue.h"
#include "dialogue/start_screen.h"
#include "finish/finishing_stage.h"
#include "finish/margin_rerun.h"
#include "plane/png_file.h"
#include "posix/allowed_cores.h"
#include "preview/layered_plane_drawing.h"
#include "preview/set_up_preview.h"
#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

// What an interrupt now would leave unwritten.
void WhileWriting(Platform& platform, std::string_view what, const FileName& name) {
  if (platform.interrupts != nullptr) platform.interrupts->WhileWriting(what, name);
}

}  // namespace

ExitStatus RunProgram(ProgramState& state, Platform& platform, const ProgramOptions& options) {
  Console& console = platform.console;

  console.ClearScreen();
  LoadPromptTextsAndDefaults(state);
  // Values of MORVA.INI over the defaults; a missing or short file is no
  // error. A refused one was refused before the dialogue began, unless it
  // was replaced since.
  const std::string refused = LoadSettingsFile(state, platform.files, platform.environment);
  if (!refused.empty()) RaiseError(kPathAccessError, "LoadSettingsFile", SjisToUtf8(refused));
  DrawStartScreen(state, console);
  // Taken after the start screen, so its value column first shows entry 1 empty.
  state.InputFile = PlotFileFromArgument(options.plot_file);
  state.PreviewFile = options.preview_path;
  state.NgraphEscapes = options.ngraph_escapes;
  AskSettings(state, console, platform.files);

  // The first picture is a new file; later runs replace their own.
  WriteMode preview_mode = WriteMode::kCreateNew;
  // Pieces translated side by side show as they are joined, in order; a
  // margin re-run draws with the layers of the run before.
  LayeredPlaneDrawing drawing(console);
  ChunkOptions chunks;
  chunks.allowed_cores = AllowedCores();
  for (;;) {
    SetUpPreview(console);
    WhileWriting(platform, "GRA file", state.OutputFile);
    ConvertPlotFileInChunks(state, platform.files, chunks, drawing);
    WhileWriting(platform, "", FileName());
    console.Update(true);
    if (!options.preview_path.empty()) {
      WhileWriting(platform, "preview picture", options.preview_path);
      WritePreviewPng(console.Plane(), options.preview_scale, platform.files, options.preview_path,
                      preview_mode);
      WhileWriting(platform, "", FileName());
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
  return ExitStatus::kSuccess;
}

}  // namespace morva
