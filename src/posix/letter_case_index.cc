// Folders are told apart by their device and inode, so every spelling of
// one folder ("a/", "./a/", "A/" resolved) shares one list of names.
#include "posix/letter_case_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "text/text_rules.h"

namespace morva {
namespace {

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = AsciiLower(c);
  return folded;
}

bool EntryExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The folder a path names its file in ("" for a bare name) and the name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

const char* FolderText(const std::string& folder) { return folder.empty() ? "." : folder.c_str(); }

// The device and inode of a folder; none when it is no folder.
std::optional<std::pair<dev_t, ino_t>> FolderKeyOf(const std::string& folder) {
  struct stat info;
  if (stat(FolderText(folder), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return std::pair<dev_t, ino_t>{info.st_dev, info.st_ino};
}

// The folder key of the folder `path` puts its file in, and the file's
// own name; no key for a path that ends in a slash.
std::optional<std::pair<dev_t, ino_t>> KnownFolderOf(const std::string& path,
                                                     std::string& own_name) {
  auto [folder, name] = SplitPath(path);
  own_name = std::move(name);
  if (own_name.empty()) return std::nullopt;
  return FolderKeyOf(folder);
}

}  // namespace

std::string LetterCaseIndex::Resolve(const std::string& path, bool reading) {
  std::string resolved;
  size_t pos = 0;
  while (pos < path.size()) {
    if (path[pos] == '/') {
      resolved += '/';
      ++pos;
      continue;
    }
    const size_t end = std::min(path.find('/', pos), path.size());
    const std::string_view component = std::string_view(path).substr(pos, end - pos);
    const std::string exact = resolved + std::string(component);
    if (component == "." || component == ".." || EntryExists(exact)) {
      resolved = exact;
    } else if (std::optional<std::string> variant = FindVariant(resolved, component, reading)) {
      resolved += *variant;
    } else {
      // Nothing further down can exist; the rest stays as written.
      return resolved + path.substr(pos);
    }
    pos = end;
  }
  return resolved;
}

std::optional<std::string> LetterCaseIndex::FindVariant(const std::string& folder,
                                                        std::string_view component, bool reading) {
  const std::string key = Folded(component);
  const std::optional<FolderKey> folder_key = FolderKeyOf(folder);
  if (!folder_key) return std::nullopt;
  bool read = false;
  for (const bool fresh : {false, true}) {
    if (fresh && read) break;  // just read: nothing newer to be had
    std::string first;
    {
      std::lock_guard lock(mutex_);
      Names* names = NamesOf(folder, *folder_key, fresh, read);
      if (names == nullptr) return std::nullopt;
      const auto found = names->find(key);
      if (found == names->end()) {
        if (!reading) return std::nullopt;
        continue;
      }
      first = found->second.front();
    }
    // The first in byte order that still exists. One that has gone means
    // another process changed the folder: it is read again.
    if (EntryExists(folder + first)) return first;
  }
  return std::nullopt;
}

LetterCaseIndex::Names* LetterCaseIndex::NamesOf(const std::string& folder, const FolderKey& key,
                                                 bool fresh, bool& read) {
  if (!fresh) {
    const auto known = folders_.find(key);
    if (known != folders_.end()) return &known->second;
  }
  DIR* dir = opendir(FolderText(folder));
  if (dir == nullptr) return nullptr;
  read = true;
  Names names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names[Folded(name)].emplace_back(name);
  }
  closedir(dir);
  for (auto& [folded, spellings] : names) std::sort(spellings.begin(), spellings.end());
  return &(folders_[key] = std::move(names));
}

LetterCaseIndex::Names* LetterCaseIndex::KnownNames(const std::optional<FolderKey>& key) {
  if (!key) return nullptr;
  const auto known = folders_.find(*key);
  return known == folders_.end() ? nullptr : &known->second;
}

void LetterCaseIndex::Added(const std::string& path) {
  std::string name;
  const std::optional<FolderKey> key = KnownFolderOf(path, name);
  std::lock_guard lock(mutex_);
  Names* names = KnownNames(key);
  // A folder not read yet will be read with the file in it.
  if (names == nullptr) return;
  std::vector<std::string>& spellings = (*names)[Folded(name)];
  const auto at = std::lower_bound(spellings.begin(), spellings.end(), name);
  if (at == spellings.end() || *at != name) spellings.insert(at, name);
}

void LetterCaseIndex::Removed(const std::string& path) {
  std::string name;
  const std::optional<FolderKey> key = KnownFolderOf(path, name);
  std::lock_guard lock(mutex_);
  Names* names = KnownNames(key);
  if (names == nullptr) return;
  const auto found = names->find(Folded(name));
  if (found == names->end()) return;
  std::vector<std::string>& spellings = found->second;
  spellings.erase(std::remove(spellings.begin(), spellings.end(), name), spellings.end());
  if (spellings.empty()) names->erase(found);
}

}  // namespace morva
