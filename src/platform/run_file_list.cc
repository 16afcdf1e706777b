// The collision finder: files are told apart by their FileKey, so a batch
// of many files is checked in one pass.
#include "platform/run_file_list.h"

#include <unordered_map>

namespace morva {
namespace {

// A name that resolved to nothing on the way (a missing file without a name
// of its own) reaches no file to lose.
bool ReachesAFile(const RunFile& file) {
  return file.identity.kind != FileKind::kMissing || !file.identity.name.empty();
}

}  // namespace

std::optional<FileIdentity> ReachedFile(FileSystem& files, const FileName& name) {
  if (name.empty()) return std::nullopt;
  try {
    return files.Identify(name);
  } catch (const MorvaError&) {
    return std::nullopt;
  }
}

void AddSettingsFile(FileSystem& files, const FileName& name, const std::string& label,
                     std::vector<RunFile>& list) {
  const std::optional<FileIdentity> settings = ReachedFile(files, name);
  if (settings.has_value() && settings->kind != FileKind::kMissing) {
    list.push_back(RunFile{name, label, FileName(), *settings, false});
  }
}

std::optional<FileCollision> FindCollision(std::span<const RunFile> list) {
  struct Seen {
    const RunFile* read = nullptr;
    const RunFile* written = nullptr;
  };
  std::unordered_map<std::string, Seen> seen;
  for (const RunFile& file : list) {
    if (!ReachesAFile(file)) continue;
    Seen& earlier = seen[FileKey(file.identity)];
    if (file.written && earlier.read != nullptr) return FileCollision{earlier.read, &file};
    if (earlier.written != nullptr) return FileCollision{earlier.written, &file};
    (file.written ? earlier.written : earlier.read) = &file;
  }
  return std::nullopt;
}

const RunFile* FindCollisionWith(std::span<const RunFile> list, const RunFile& file) {
  if (!ReachesAFile(file)) return nullptr;
  for (const RunFile& other : list) {
    if ((file.written || other.written) && ReachesAFile(other) &&
        SameFile(file.identity, other.identity)) {
      return &other;
    }
  }
  return nullptr;
}

}  // namespace morva
