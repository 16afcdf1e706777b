// The comparison of resolved files.
#include "platform/file_system.h"

#include <algorithm>

namespace morva {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  const bool a_exists = a.kind != FileKind::kMissing;
  if (a_exists != (b.kind != FileKind::kMissing)) return false;
  if (a_exists) return a.device == b.device && a.inode == b.inode;
  return a.folder == b.folder && a.name.size() == b.name.size() &&
         std::equal(a.name.begin(), a.name.end(), b.name.begin(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace morva
