// The runs of a batch, prepared before anything is written: the settings are
// answered once from the options, and every plot file gets its file names
// completed and checked each by what it reaches. A run's program state is
// made only when it converts, so a batch of many files holds one at a time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch_arguments.h"
#include "command_line.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/name_spellings.h"
#include "state/program_state.h"

namespace morva {

// A file the runs read or write, with what it resolves to.
struct RunFile {
  std::string name;       // "A.GRA"
  std::string label;      // "GRA file 'A.GRA'"
  std::string made_from;  // of a GRA file: the plot file's name
  FileIdentity identity;
  bool written = false;

  // "the GRA file 'A.GRA' of 'A.V5'"
  std::string Description() const;
};

// The picture of one run: made new when the checks found no file there.
struct Preview {
  std::string name;
  WriteMode mode = WriteMode::kCreateNew;
};

// The files of one run, as completed for its plot file.
struct BatchRun {
  std::string input_file;
  std::string output_file;
  bool replace_output_file = false;
};

struct BatchRuns {
  ProgramState settings;          // the answered settings every run starts from
  std::vector<BatchRun> runs;     // one per plot file, in their order
  std::vector<Preview> previews;  // one per run, or none
  std::vector<RunFile> files;     // every file the runs read or write
};

// The program state a run converts with: the settings and its files.
ProgramState RunState(const ProgramState& settings, const BatchRun& run);

// The preview picture of the plot file `index` (from 0) of `count`: the
// path itself for a single file, else "-N" (N from 1) put before a final
// ".png" or appended: P.png gives P-1.png, P-2.png ...
std::string PreviewPathFor(const std::string& path, size_t index, size_t count);

// Prepares one run per plot file of `names`, and the preview pictures;
// stops at the first run that may not go on and returns its message, else
// empty text. A warning about a plot file goes to `messages` at once.
std::string PrepareBatchRuns(const CommandLineOptions& options, const BatchNames& names,
                             FileSystem& files, Environment& environment,
                             const NameSpellings* spellings, Console& messages, BatchRuns& batch);

}  // namespace morva
