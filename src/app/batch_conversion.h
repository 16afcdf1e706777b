// The last step of a batch run: the conversions, several side by side on a
// pool of threads, each on its own fresh state; their messages come in the
// order of the plot files, and the outputs reach the disk in that order, so
// the batch ends at the first untrapped error as one run after another
// would.
#pragma once

#include "app/batch_progress.h"
#include "app/batch_runs.h"
#include "app/command_line.h"
#include "app/exit_status.h"
#include "platform/file_system.h"
#include "platform/message_sink.h"
#include "posix/interrupt_notice.h"

namespace morva {

// Converts every run of `batch`, writing its preview picture when there is
// one; reports to `messages` and returns the batch's exit status.
// `interrupts`, when given, is told the files being written; `progress`,
// when given, shows how far the batch has come.
ExitStatus ConvertBatchRuns(const CommandLineOptions& options, BatchRuns& batch, FileSystem& files,
                            MessageSink& messages, InterruptNotice* interrupts,
                            BatchProgress* progress);

// Plot files converted side by side by `options.jobs`, or one per allowed
// core, never more than the runs.
int BatchJobs(const CommandLineOptions& options, size_t runs);

}  // namespace morva
