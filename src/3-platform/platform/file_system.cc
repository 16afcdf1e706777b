// The comparison of resolved files.
#include "file_system.h"

namespace morva {

std::string FileKey(const FileIdentity& identity) {
  if (identity.kind != FileKind::kMissing) {
    return "inode " + std::to_string(identity.device) + ":" + std::to_string(identity.inode);
  }
  std::string key = "missing " + identity.folder + '\0';
  for (const char c : identity.name) {
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) { return FileKey(a) == FileKey(b); }

}  // namespace morva
