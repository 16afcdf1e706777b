/*
 * Keeps files as strings in a map and serves them through reader and writer objects that count
 * themselves in `open_files`. A name passes through the aliases to its entry in `files`, whereas
 * the injected failures are looked up by the name exactly as given. Readers work on a copy of the
 * content, but writers change the map's string directly, so a partial output can be seen at once.
 * Both hold references into the file system, which must outlive them.
 */
#include "memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "text/error.h"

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
    // At the end of the data this is 0, which is how the reader reports the end of the file.
    const size_t n = std::min(size, data_.size() - position_);
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::string data_;
  size_t position_ = 0;
  int& open_files_;
};

class MemoryWriter final : public ByteWriter {
 public:
  MemoryWriter(std::string& file, size_t space, int& open_files)
      : file_(file), space_(space), open_files_(open_files) {
    ++open_files_;
  }
  ~MemoryWriter() override {
    // Close has already counted the file out when `open_` is false.
    if (open_) --open_files_;
  }
  void Write(const char* data, size_t size) override {
    // The part that fits is kept before the error, as on a full disk: with a space of 10 and 8
    // bytes held, writing 5 adds 2 and raises. The file starts empty and stops at the limit, so
    // the subtraction cannot wrap. The limit is for each file, not for their sum.
    if (file_.size() + size > space_) {
      file_.append(data, space_ - file_.size());
      RaiseError(kDiskFull, "Write");
    }
    file_.append(data, size);
  }
  void Close() override {
    if (open_) --open_files_;
    open_ = false;
  }

 private:
  std::string& file_;
  size_t space_;
  int& open_files_;
  bool open_ = true;
};

}  // namespace

std::string MemoryFileSystem::Resolve(std::string_view name) const {
  std::string resolved(name);
  // A bounded walk, so a loop of aliases ends.
  for (size_t step = 0; step <= aliases.size(); ++step) {
    auto alias = aliases.find(resolved);
    if (alias == aliases.end()) break;
    resolved = alias->second;
  }
  return resolved;
}

std::unique_ptr<ByteReader> MemoryFileSystem::OpenForReading(std::string_view name) {
  if (auto failing = failing_opens.find(name); failing != failing_opens.end()) {
    RaiseError(failing->second, "Open");
  }
  auto found = files.find(Resolve(name));
  if (found == files.end()) RaiseError(kFileNotFound, "Open");
  return std::make_unique<MemoryReader>(found->second, open_files);
}

std::unique_ptr<ByteWriter> MemoryFileSystem::OpenForWriting(std::string_view name,
                                                             WriteMode mode) {
  // Checked before the map is touched, so a failed open leaves the old content. A name in both
  // maps raises its number from `failing_opens`.
  for (const auto* failing : {&failing_opens, &failing_writes}) {
    if (auto found = failing->find(name); found != failing->end())
      RaiseError(found->second, "Open");
  }
  const std::string resolved = Resolve(name);
  if (mode == WriteMode::kCreateNew && files.count(resolved) != 0) {
    RaiseError(kPathAccessError, "Open");
  }
  // Makes the entry when it is missing. Insertions into a std::map do not move its strings, so the
  // writer's reference holds until this entry is erased.
  std::string& file = files[resolved];
  file.clear();
  return std::make_unique<MemoryWriter>(file, disk_space, open_files);
}

FileIdentity MemoryFileSystem::Identify(std::string_view name) {
  FileIdentity identity;
  const std::string resolved = Resolve(name);
  if (auto failing = failing_writes.find(name); failing != failing_writes.end()) {
    identity.write_error = failing->second;
  }
  // Reported as missing even if the file exists, and its error number replaces one from
  // `failing_writes`.
  if (auto failing = failing_opens.find(name); failing != failing_opens.end()) {
    identity.write_error = failing->second;
    identity.name = resolved;
    return identity;
  }
  auto found = files.find(resolved);
  if (found == files.end()) {
    identity.name = resolved;
    return identity;
  }
  // A special file is recognized only when it also has an entry in `files`.
  identity.kind = special_files.count(resolved) != 0 ? FileKind::kOther : FileKind::kRegular;
  // The name the aliases reach stands in for the inode.
  identity.inode = std::hash<std::string>{}(resolved);
  return identity;
}

std::string MemoryFileSystem::FoundName(std::string_view name) { return Resolve(name); }

// Erases the file an alias reaches and leaves the alias; a name without a file changes nothing.
void MemoryFileSystem::Remove(std::string_view name) { files.erase(Resolve(name)); }

}  // namespace morva
