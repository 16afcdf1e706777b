// An in-memory file system for tests: files are byte strings by exact name.
// Other spellings of a file and links to it are modelled as aliases.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "file_system.h"

namespace morva {

class MemoryFileSystem final : public FileSystem {
 public:
  std::unique_ptr<ByteReader> OpenForReading(std::string_view name) override;
  std::unique_ptr<ByteWriter> OpenForWriting(std::string_view name, WriteMode mode) override;
  FileIdentity Identify(std::string_view name) override;
  std::string FoundName(std::string_view name) override;
  void Remove(std::string_view name) override;

  // The files by name; tests put inputs here and read outputs back.
  std::map<std::string, std::string, std::less<>> files;
  // Names that reach the file of another name (a link, another letter case,
  // "./" in front), by that name.
  std::map<std::string, std::string, std::less<>> aliases;
  // Names of files that are no regular files (pipes, devices).
  std::set<std::string, std::less<>> special_files;
  // Names whose opening fails with the given error number.
  std::map<std::string, int, std::less<>> failing_opens;
  // Names whose opening for writing fails with the given error number.
  std::map<std::string, int, std::less<>> failing_writes;
  // When set, a write fails with error 61 once a file would grow past it.
  size_t disk_space = static_cast<size_t>(-1);
  // How many files are open right now; a stage must leave none open.
  int open_files = 0;

 private:
  // The name of the file that `name` reaches.
  std::string Resolve(std::string_view name) const;
};

}  // namespace morva
