// The runs of a batch, prepared before anything is written: the settings are
// answered once from the options, and every plot file gets its file names
// completed and checked each by what it reaches. A run's program state is
// made only when it converts, so a batch of many files holds one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/batch_arguments.h"
#include "app/command_line.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/message_sink.h"
#include "platform/page_renderer.h"
#include "platform/run_file_list.h"
#include "state/program_state.h"

namespace morva {

// The picture of one run: made new when the checks found no file there.
struct Preview {
  FileName name;
  WriteMode mode = WriteMode::kCreateNew;
};

// The files of one run, as completed for its plot file.
struct BatchRun {
  FileName input_file;
  FileName output_file;
  bool replace_output_file = false;
  uint64_t plot_file_bytes = 0;  // as the checks found it
};

struct BatchRuns {
  ProgramState settings;             // the answered settings every run starts from
  std::vector<BatchRun> runs;        // one per plot file, in their order
  std::vector<Preview> previews;     // one per run, or none
  std::vector<Preview> renders;      // the rendered pages, one per run, or none
  PageRenderer* renderer = nullptr;  // what draws them, when there are any
  std::vector<RunFile> files;        // every file the runs read or write
};

// The program state a run converts with: the settings and its files.
ProgramState RunState(const ProgramState& settings, const BatchRun& run);

// The preview picture of the plot file `index` (from 0) of `count`: the
// path itself for a single file, else "-N" (N from 1) put before a final
// ".png" or appended: P.png gives P-1.png, P-2.png ...
// The same for another ending of four bytes (".svg").
FileName PreviewPathFor(const FileName& path, size_t index, size_t count,
                        std::string_view ending = ".png");

// What the file system says of a file the run writes (a GRA file, a
// preview picture, a rendered page), which is added to `run_files`; empty
// text when it may be written as far as can be told, else the message.
std::string CheckOutput(FileSystem& files, const std::string& label, const FileName& name,
                        const FileName& made_from, std::vector<RunFile>& run_files);

// Prepares one run per plot file of `names`, and the preview pictures;
// stops at the first run that may not go on and returns its message, else
// empty text. A warning about a plot file goes to `messages` at once.
std::string PrepareBatchRuns(const CommandLineOptions& options, const BatchNames& names,
                             FileSystem& files, Environment& environment, MessageSink& messages,
                             BatchRuns& batch);

}  // namespace morva
