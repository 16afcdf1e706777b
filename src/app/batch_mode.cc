// The batch mode in two passes: first every plot file gets a fresh program
// state whose settings are answered from the options and whose file names
// are completed and checked, each file by what its name reaches, so no
// output replaces an input or another output; only when all of them pass
// are the files converted, one after another, stopping at the first
// untrapped error (several side by side, speaking in their order).
#include "app/batch_mode.h"

#include <optional>
#include <string>
#include <vector>

#include "app/batch_arguments.h"
#include "app/batch_conversion.h"
#include "app/batch_messages.h"
#include "app/batch_name_checks.h"
#include "app/batch_render.h"
#include "app/batch_runs.h"
#include "text/visible_text.h"

namespace morva {
namespace {

// The line width is an answer only in width mode 0.
void NoteUnusedLineWidth(const CommandLineOptions& options, const ProgramState& state,
                         MessageSink& messages) {
  if (options.answers[kLineWidth].has_value() && state.SettingsTable[kWidthMode] != "0" &&
      !options.quiet) {
    Say(messages,
        "--line-width is not used in width mode " + VisibleText(state.SettingsTable[kWidthMode]));
  }
}

}  // namespace

ExitStatus RunBatchMode(const CommandLineOptions& options, FileSystem& files,
                        Environment& environment, MessageSink& messages,
                        const BatchSurroundings& surroundings) {
  BatchNames names;
  BatchRuns batch;
  std::string problem = CheckBatchArguments(options, files, surroundings.standard_input, names);
  if (problem.empty()) {
    problem = PrepareBatchRuns(options, names, files, environment, messages, batch);
    // The runs hold the names from here on.
    names.plot_files = std::vector<FileName>();
  }
  if (problem.empty()) problem = CheckBatchNames(options, files, batch);
  // Loaded before anything is written: a renderer that is missing or
  // broken leaves the run undone, never half done.
  if (problem.empty() && !batch.renders.empty()) {
    batch.renderer = GetPageRenderer(surroundings.renderers, problem);
  }
  if (!problem.empty()) {
    Say(messages, problem);
    return ExitStatus::kRefused;
  }
  // What the checks compared is done with.
  batch.files = std::vector<RunFile>();
  NoteUnusedLineWidth(options, batch.settings, messages);
  std::optional<BatchProgress> progress;
  if (surroundings.status_line != nullptr && surroundings.clock != nullptr && !options.quiet) {
    uint64_t bytes = 0;
    for (const BatchRun& run : batch.runs) bytes += run.plot_file_bytes;
    progress.emplace(*surroundings.status_line, *surroundings.clock, batch.runs.size(), bytes);
  }
  const ExitStatus status = ConvertBatchRuns(
      options, batch, files, messages, surroundings.interrupts, progress ? &*progress : nullptr);
  if (batch.renderer != nullptr) batch.renderer->Release();
  return status;
}

}  // namespace morva
