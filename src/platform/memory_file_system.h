// An in-memory file system for tests: files are byte strings by exact name.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace morva {

class MemoryFileSystem final : public FileSystem {
 public:
  std::unique_ptr<ByteReader> OpenForReading(std::string_view name) override;
  std::unique_ptr<ByteWriter> OpenForWriting(std::string_view name) override;

  // The files by name; tests put inputs here and read outputs back.
  std::map<std::string, std::string, std::less<>> files;
  // Names whose opening fails with the given error number.
  std::map<std::string, int, std::less<>> failing_opens;
  // When set, a write fails with error 61 once a file would grow past it.
  size_t disk_space = static_cast<size_t>(-1);
  // How many files are open right now; a stage must leave none open.
  int open_files = 0;
};

}  // namespace morva
