#include "batch_conversion.h"

#include <string>
#include <vector>

#include "batch_exit_status.h"
#include "batch_messages.h"
#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "platform/png_file.h"
#include "platform/preview_screen.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "text/visible_text.h"
#include "untrapped_error.h"

namespace morva {
namespace {

// What an interrupt now would leave incomplete.
void WhileWriting(InterruptNotice* interrupts, const std::string& what, const std::string& name) {
  if (interrupts == nullptr) return;
  interrupts->Set(name.empty() ? ""
                               : "morva: interrupted; the " + what + " '" + VisibleText(name) +
                                     "' is incomplete");
}

// Converts one run, drawing into a preview picture when one is asked for.
ConversionResult Convert(const CommandLineOptions& options, const Preview* preview,
                         FileSystem& files, ProgramState& state, InterruptNotice* interrupts) {
  WhileWriting(interrupts, "GRA file", state.OutputFile);
  // Without a picture nothing orders the records but the GRA file, so the
  // pieces of the plot file can be translated side by side.
  if (preview == nullptr) return ConvertPlotFileInChunks(state, files, ChunkOptions{});
  // The picture is only written, never shown: a plane alone takes it.
  PlaneScreen screen;
  SetUpPreview(screen);
  PlaneDrawing drawing(screen);
  const ConversionResult result = ConvertPlotFile(state, files, drawing);
  WhileWriting(interrupts, "preview picture", preview->name);
  WritePreviewPng(screen.Plane(), options.preview_scale, files, preview->name, preview->mode);
  return result;
}

}  // namespace

int ConvertBatchRuns(const CommandLineOptions& options, BatchRuns& batch, FileSystem& files,
                     Console& messages, InterruptNotice* interrupts) {
  const std::vector<BatchRun>& runs = batch.runs;
  for (size_t i = 0; i < runs.size(); ++i) {
    ProgramState state = RunState(batch.settings, runs[i]);
    ConversionResult result;
    try {
      const Preview* preview = batch.previews.empty() ? nullptr : &batch.previews[i];
      result = Convert(options, preview, files, state, interrupts);
      WhileWriting(interrupts, "", "");
    } catch (const MorvaError& error) {
      WhileWriting(interrupts, "", "");
      ReportUntrappedError(messages, error);
      if (i + 1 < runs.size()) {
        std::string rest;
        for (size_t j = i + 1; j < runs.size(); ++j) rest += " " + runs[j].input_file;
        Say(messages, "not converted:" + rest);
      }
      return kBatchConversionFailed;
    }
    if (result.refused) {
      // The file holds what the records gave; the user learns where Ngraph
      // will stop reading it.
      Say(messages, "warning: line " + std::to_string(result.refused->plot_line) + " of " +
                        Quoted(state.InputFile) + " gives the GRA line " +
                        Quoted(result.refused->text) + ", at which Ngraph stops reading " +
                        Quoted(state.OutputFile) + ": the drawing after it is missing in Ngraph");
    }
    if (!options.quiet) {
      messages.PrintLine(state.InputFile + " -> " + state.OutputFile + ": " +
                         std::to_string(result.lines_read) + " records");
    }
  }
  return kBatchDone;
}

}  // namespace morva
