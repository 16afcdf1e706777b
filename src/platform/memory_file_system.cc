/*
 * Keeps files as strings in a map and hands out readers and writers over them. A reader works on
 * its own copy, taken at opening, while a writer appends straight to the map's string, so its
 * bytes show there before Close. Both count themselves in open_files through a reference, so the
 * file system must outlive them.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "text/error.h"

namespace morva {
namespace {

class MemoryReader final : public ByteReader {
 public:
  MemoryReader(std::string data, int& open_files) : data_(std::move(data)), open_files_(open_files) {
    ++open_files_;
  }
  ~MemoryReader() override { --open_files_; }
  size_t Read(char* buffer, size_t size) override {
    // At the end n is 0: five bytes read through a four-byte buffer come as 4, 1, then 0.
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
    if (open_) --open_files_;
  }
  void Write(const char* data, size_t size) override {
    // What still fits is kept: with space 10 and 8 bytes held, writing 5 stores 2 and then raises.
    if (file_.size() + size > space_) {
      file_.append(data, space_ - file_.size());
      RaiseError(kDiskFull, "Write");
    }
    file_.append(data, size);
  }
  void Close() override {
    // The flag keeps a closed writer from being counted down again by its destructor.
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

std::unique_ptr<ByteReader> MemoryFileSystem::OpenForReading(std::string_view name) {
  if (auto failing = failing_opens.find(name); failing != failing_opens.end()) {
    RaiseError(failing->second, "Open");
  }
  auto found = files.find(name);
  if (found == files.end()) RaiseError(kFileNotFound, "Open");
  return std::make_unique<MemoryReader>(found->second, open_files);
}

std::unique_ptr<ByteWriter> MemoryFileSystem::OpenForWriting(std::string_view name) {
  // Checked before the entry is touched, so a refused opening neither creates nor empties the
  // file.
  if (auto failing = failing_opens.find(name); failing != failing_opens.end()) {
    RaiseError(failing->second, "Open");
  }
  std::string& file = files[std::string(name)];
  file.clear();
  return std::make_unique<MemoryWriter>(file, disk_space, open_files);
}

}  // namespace morva
