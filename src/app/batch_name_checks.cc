#include "app/batch_name_checks.h"

#include <optional>
#include <vector>

#include "app/batch_messages.h"

namespace morva {
namespace {

// "the GRA file 'A.GRA' of 'A.V5'"
std::string Description(const RunFile& file) {
  return "the " + file.label + (file.made_from.empty() ? "" : " of " + Quoted(file.made_from));
}

// No file the run writes may be a file it reads or another file it writes:
// the later file would destroy the earlier.
std::string CollisionMessage(const FileCollision& collision) {
  const RunFile& earlier = *collision.earlier;
  const RunFile& later = *collision.later;
  if (!earlier.written) return Description(later) + " would replace " + Description(earlier);
  if (!later.written) return Description(earlier) + " would replace " + Description(later);
  if (!earlier.made_from.empty() && !later.made_from.empty()) {
    return "plot files " + Quoted(earlier.made_from) + " and " + Quoted(later.made_from) +
           " would both be written to " + Quoted(earlier.name);
  }
  return Description(earlier) + " and " + Description(later) + " would be one file";
}

// Files that exist are replaced only with --force, and only when they can be.
std::string CheckReplacements(const CommandLineOptions& options,
                              const std::vector<RunFile>& run_files) {
  for (const RunFile& file : run_files) {
    if (!file.written || file.identity.kind == FileKind::kMissing) continue;
    if (!options.force) return file.label + " exists; give --force to replace it";
    if (file.identity.write_error != 0) {
      return file.label + " cannot be written: " + ErrorText(file.identity.write_error);
    }
  }
  return "";
}

}  // namespace

std::string CheckRunFiles(const CommandLineOptions& options,
                          const std::vector<RunFile>& run_files) {
  if (const std::optional<FileCollision> collision = FindCollision(run_files)) {
    return CollisionMessage(*collision);
  }
  return CheckReplacements(options, run_files);
}

std::string CheckBatchNames(const CommandLineOptions& options, FileSystem& files,
                            BatchRuns& batch) {
  // The settings file is read for the runs.
  const FileName& settings = batch.settings.SettingsFile;
  AddSettingsFile(files, settings, "settings file " + Quoted(settings), batch.files);
  return CheckRunFiles(options, batch.files);
}

}  // namespace morva
