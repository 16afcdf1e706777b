// The batch mode in two passes: first every plot file gets a fresh program
// state whose settings are answered from the options and whose file names
// are completed and checked, each file by what its name reaches, so no
// output replaces an input or another output; only when all of them pass
// are the files converted, one after another, stopping at the first
// untrapped error.
#include "batch_mode.h"

#include <string>

#include "batch_arguments.h"
#include "batch_conversion.h"
#include "batch_messages.h"
#include "batch_name_checks.h"
#include "batch_runs.h"

namespace morva {
namespace {

// The line width is an answer only in width mode 0.
void NoteUnusedLineWidth(const CommandLineOptions& options, const ProgramState& state,
                         Console& messages) {
  if (options.answers[kLineWidth].has_value() && state.SettingsTable[kWidthMode] != "0" &&
      !options.quiet) {
    Say(messages, "--line-width is not used in width mode " + state.SettingsTable[kWidthMode]);
  }
}

}  // namespace

int RunBatchMode(const CommandLineOptions& options, FileSystem& files, Environment& environment,
                 Console& messages, NameSpellings* spellings, InterruptNotice* interrupts) {
  BatchNames names;
  BatchRuns batch;
  std::string problem = CheckBatchArguments(options, spellings, names);
  if (problem.empty()) {
    problem = PrepareBatchRuns(options, names, files, environment, spellings, messages, batch);
  }
  if (problem.empty()) problem = CheckBatchNames(options, files, batch);
  if (!problem.empty()) {
    Say(messages, problem);
    return kBatchRefused;
  }
  NoteUnusedLineWidth(options, batch.settings, messages);
  return ConvertBatchRuns(options, batch, files, messages, interrupts);
}

}  // namespace morva
