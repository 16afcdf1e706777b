#include "batch_name_checks.h"

#include <unordered_map>
#include <vector>

#include "batch_messages.h"

namespace morva {
namespace {

// The settings file is read for the runs; it counts where there is one.
void AddSettingsFile(FileSystem& files, BatchRuns& batch) {
  const std::string& name = batch.settings.SettingsFile;
  try {
    const FileIdentity settings = files.Identify(name);
    if (settings.kind != FileKind::kMissing) {
      batch.files.push_back(RunFile{name, "settings file " + Quoted(name), "", settings, false});
    }
  } catch (const MorvaError&) {
    // A name that maps to no file names none that could be replaced.
  }
}

// No file the run writes may be a file it reads or another file it writes:
// the later file would destroy the earlier.
std::string CheckCollisions(const std::vector<RunFile>& run_files) {
  struct Seen {
    const RunFile* read = nullptr;
    const RunFile* written = nullptr;
  };
  std::unordered_map<std::string, Seen> seen;
  for (const RunFile& file : run_files) {
    Seen& earlier = seen[FileKey(file.identity)];
    if (file.written && earlier.read != nullptr) {
      return file.Description() + " would replace " + earlier.read->Description();
    }
    if (!file.written && earlier.written != nullptr) {
      return earlier.written->Description() + " would replace " + file.Description();
    }
    if (file.written && earlier.written != nullptr) {
      const RunFile& other = *earlier.written;
      if (!file.made_from.empty() && !other.made_from.empty()) {
        return "plot files " + Quoted(other.made_from) + " and " + Quoted(file.made_from) +
               " would both be written to " + Quoted(other.name);
      }
      return other.Description() + " and " + file.Description() + " would be one file";
    }
    (file.written ? earlier.written : earlier.read) = &file;
  }
  return "";
}

// Files that exist are replaced only with --force, and only when they can be.
std::string CheckReplacements(const CommandLineOptions& options,
                              const std::vector<RunFile>& run_files) {
  for (const RunFile& file : run_files) {
    if (!file.written || file.identity.kind == FileKind::kMissing) continue;
    if (!options.force) return file.label + " exists; give --force to replace it";
    if (file.identity.write_error != 0) {
      return file.label + " cannot be written: " + ErrorMessage(file.identity.write_error);
    }
  }
  return "";
}

}  // namespace

std::string CheckBatchNames(const CommandLineOptions& options, FileSystem& files,
                            BatchRuns& batch) {
  AddSettingsFile(files, batch);
  std::string problem = CheckCollisions(batch.files);
  if (problem.empty()) problem = CheckReplacements(options, batch.files);
  return problem;
}

}  // namespace morva
