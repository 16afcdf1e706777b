// The comparison of resolved files, and the check that a file opens.
#include "file_system.h"

#include "text/text_rules.h"

namespace morva {

std::string FileKey(const FileIdentity& identity) {
  if (identity.kind != FileKind::kMissing) {
    return "inode " + std::to_string(identity.device) + ":" + std::to_string(identity.inode);
  }
  std::string key = "missing " + identity.folder + '\0';
  // Letter case folded as the file layer's fallback folds it.
  for (const char c : identity.name) key += AsciiLower(c);
  return key;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) { return FileKey(a) == FileKey(b); }

std::optional<MorvaError> OpenForReadingError(FileSystem& files, std::string_view name) {
  try {
    files.OpenForReading(name);
    return std::nullopt;
  } catch (const MorvaError& error) {
    return error;
  }
}

}  // namespace morva
