#include "fakes/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

class MemoryReader final : public ByteReader {
 public:
  MemoryReader(std::string data, int& open_files)
      : data_(std::move(data)), open_files_(open_files) {
    ++open_files_;
  }
  ~MemoryReader() override { --open_files_; }
  size_t Read(char* buffer, size_t size) override {
    const size_t n = std::min(size, data_.size() - position_);
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
  }
  size_t ReadAt(uint64_t offset, char* buffer, size_t size) override {
    if (offset >= data_.size()) return 0;
    const size_t n = std::min<size_t>(size, data_.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, data_.data() + offset, n);
    return n;
  }

 private:
  std::string data_;
  size_t position_ = 0;
  int& open_files_;
};

// Written bytes stay apart until Close or KeepPartial puts them under the
// name, as the real file layer's temporary file does.
class MemoryWriter final : public ByteWriter {
 public:
  MemoryWriter(MemoryFileSystem& files, std::string name, WriteMode mode)
      : files_(files), name_(std::move(name)), mode_(mode) {
    ++files_.open_files;
  }
  ~MemoryWriter() override {
    if (open_) --files_.open_files;
  }
  void Write(const char* data, size_t size) override {
    if (!open_) RaiseError(kBadFileNameOrNumber, "Write");
    if (data_.size() + size > files_.disk_space) {
      data_.append(data, files_.disk_space - data_.size());
      RaiseError(kDiskFull, "Write");
    }
    data_.append(data, size);
  }
  void Close() override {
    if (!open_) return;
    open_ = false;
    --files_.open_files;
    if (mode_ == WriteMode::kCreateNew && files_.files.count(name_) != 0) {
      RaiseError(kPathAccessError, "Close");
    }
    files_.files[name_] = std::move(data_);
  }
  void KeepPartial() override {
    try {
      Close();
    } catch (const MorvaError&) {
      // Nothing more to keep.
    }
  }

 private:
  MemoryFileSystem& files_;
  std::string name_;
  WriteMode mode_;
  std::string data_;
  bool open_ = true;
};

}  // namespace

std::string MemoryFileSystem::Follow(std::string_view name) const {
  std::string resolved(name);
  // A bounded walk, so a loop of aliases ends.
  for (size_t step = 0; step <= aliases.size(); ++step) {
    auto alias = aliases.find(resolved);
    if (alias == aliases.end()) break;
    resolved = alias->second;
  }
  return resolved;
}

std::string MemoryFileSystem::Resolve(const FileName& name) const {
  RaiseIfUnusable(name);
  std::string resolved = Follow(name.Host());
  // A folder that is an alias of another (a bind mount, a link) holds the
  // files of that one.
  if (const size_t separator = resolved.rfind('/'); separator != std::string::npos) {
    const std::string folder = resolved.substr(0, separator);
    const std::string reached = Follow(folder);
    if (reached != folder) resolved = Follow(reached + resolved.substr(separator));
  }
  if (letter_case_fallback && files.count(resolved) == 0) {
    for (const auto& [other, content] : files) {
      if (EqualIgnoringAsciiCase(other, resolved)) return other;
    }
  }
  return resolved;
}

// A missing file by its folder as named (as a path through a bind mount
// stays another path) and its own name; every folder exists, and the name
// its aliases reach, in the letter case the file layer's fallback folds,
// stands in for its inode.
void MemoryFileSystem::IdentifyMissing(const FileName& name, FileIdentity& identity) const {
  const std::string followed = Follow(name.Host());
  const size_t separator = followed.rfind('/');
  identity.folder = separator == std::string::npos ? "" : followed.substr(0, separator);
  identity.name = separator == std::string::npos ? followed : followed.substr(separator + 1);
  std::string folder = Follow(identity.folder);
  for (char& c : folder) c = AsciiLower(c);
  identity.folder_found = true;
  identity.folder_inode = std::hash<std::string>{}(folder);
}

std::unique_ptr<ByteReader> MemoryFileSystem::OpenForReading(const FileName& name) {
  if (auto failing = failing_opens.find(name.Host()); failing != failing_opens.end()) {
    RaiseError(failing->second, "Open");
  }
  auto found = files.find(Resolve(name));
  if (found == files.end()) RaiseError(kFileNotFound, "Open");
  return std::make_unique<MemoryReader>(found->second, open_files);
}

std::unique_ptr<ByteWriter> MemoryFileSystem::OpenForWriting(const FileName& name, WriteMode mode) {
  for (const auto* failing : {&failing_opens, &failing_writes}) {
    if (auto found = failing->find(name.Host()); found != failing->end())
      RaiseError(found->second, "Open");
  }
  const std::string resolved = Resolve(name);
  if (mode == WriteMode::kCreateNew && files.count(resolved) != 0) {
    RaiseError(kPathAccessError, "Open");
  }
  return std::make_unique<MemoryWriter>(*this, resolved, mode);
}

FileIdentity MemoryFileSystem::Identify(const FileName& name) {
  FileIdentity identity;
  const std::string resolved = Resolve(name);
  if (auto failing = failing_writes.find(name.Host()); failing != failing_writes.end()) {
    identity.write_error = failing->second;
  }
  if (auto failing = failing_opens.find(name.Host()); failing != failing_opens.end()) {
    identity.write_error = failing->second;
    IdentifyMissing(name, identity);
    return identity;
  }
  auto found = files.find(resolved);
  if (found == files.end()) {
    IdentifyMissing(name, identity);
    return identity;
  }
  identity.kind = special_files.count(resolved) != 0 ? FileKind::kOther : FileKind::kRegular;
  // The name the aliases reach stands in for the inode.
  identity.inode = std::hash<std::string>{}(resolved);
  identity.size = found->second.size();
  return identity;
}

FileName MemoryFileSystem::FoundName(const FileName& name) {
  const std::string found = Resolve(name);
  if (found == name.Host()) return name;
  const FileName cased = name.WithLetterCase(found);
  if (cased.Host() == found) return cased;
  // A link's target is a name found on the host, taken as such.
  return FileName::FromTyped(found).value_or(name);
}

void MemoryFileSystem::Remove(const FileName& name) {
  try {
    files.erase(Resolve(name));
  } catch (const MorvaError&) {
    // A name that can open no file names none to remove.
  }
}

}  // namespace morva
