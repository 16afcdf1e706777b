// The checks of a batch's names taken together, once every run is prepared:
// no file a run writes may be a file a run reads or another file written,
// by whatever spelling or link, and a file that exists is replaced only
// with --force.
#pragma once

#include <string>
#include <vector>

#include "app/batch_runs.h"
#include "app/command_line.h"
#include "platform/file_system.h"

namespace morva {

// The same for any list of a run's files: no collision, and replacements
// only with --force.
std::string CheckRunFiles(const CommandLineOptions& options, const std::vector<RunFile>& run_files);

// Adds the settings file to batch.files where there is one, then checks
// them all; empty text when the batch may be converted, else the message.
std::string CheckBatchNames(const CommandLineOptions& options, FileSystem& files, BatchRuns& batch);

}  // namespace morva
