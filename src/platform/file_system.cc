// The comparison of resolved files, and the check that a file opens.
#include "platform/file_system.h"

#include "text/text_rules.h"

namespace morva {

size_t ByteReader::ReadAt(uint64_t, char*, size_t) { RaiseError(kDeviceIoError, "ReadAt"); }

std::string FileKey(const FileIdentity& identity) {
  // A folder, pipe or device that exists is keyed by inode as well, so hard links to one file give
  // equal keys.
  if (identity.kind != FileKind::kMissing) {
    return "inode " + std::to_string(identity.device) + ":" + std::to_string(identity.inode);
  }
  std::string key = identity.folder_found ? "missing in " + std::to_string(identity.folder_device) +
                                                ":" + std::to_string(identity.folder_inode)
                                          : "missing " + identity.folder;
  // The zero byte ends the folder part: without it, folder inode 1 with name "2x" and inode 12
  // with name "x" would give the same key.
  key += '\0';
  // Letter case folded as the file layer's fallback folds it.
  for (const char c : identity.name) key += AsciiLower(c);
  return key;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) { return FileKey(a) == FileKey(b); }

void RaiseIfUnusable(const FileName& name) {
  if (const char* why = name.Unusable()) RaiseError(kBadFileName, "Open", why);
}

std::unique_ptr<ByteReader> FileSystem::OpenRegularFileForReading(const FileName& name) {
  const FileKind kind = Identify(name).kind;
  // A missing name passes this test, so OpenForReading raises the error for it; null only means
  // the wrong kind.
  if (kind == FileKind::kFolder || kind == FileKind::kOther) return nullptr;
  return OpenForReading(name);
}

std::optional<MorvaError> OpenForReadingError(FileSystem& files, const FileName& name) {
  try {
    // The returned reader is a discarded temporary, destroyed within this statement. Exceptions
    // other than MorvaError pass through to the caller.
    files.OpenForReading(name);
    return std::nullopt;
  } catch (const MorvaError& error) {
    return error;
  }
}

}  // namespace morva
