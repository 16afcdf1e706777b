// The last step of a batch run: the conversions, one after another, each on
// its own fresh state, stopping at the first untrapped error.
#pragma once

#include "batch_runs.h"
#include "command_line.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/interrupt_notice.h"

namespace morva {

// Converts every run of `batch`, writing its preview picture when there is
// one; reports to `messages` and returns the batch's exit status.
// `interrupts`, when given, is told the file being written.
int ConvertBatchRuns(const CommandLineOptions& options, BatchRuns& batch, FileSystem& files,
                     Console& messages, InterruptNotice* interrupts);

}  // namespace morva
