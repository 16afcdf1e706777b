// An in-memory file system for tests: files are byte strings by the exact
// host spelling of their names, so two names of one Shift-JIS text are two
// files. Links to a file are modelled as aliases, and the letter-case
// fallback of the host's file system can be turned on.
// An output appears in `files` whole when its writer is closed, never before.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace morva {

class MemoryFileSystem final : public FileSystem {
 public:
  std::unique_ptr<ByteReader> OpenForReading(const FileName& name) override;
  std::unique_ptr<ByteWriter> OpenForWriting(const FileName& name, WriteMode mode) override;
  FileIdentity Identify(const FileName& name) override;
  FileName FoundName(const FileName& name) override;
  void Remove(const FileName& name) override;

  // The maps below are by host spelling (UTF-8).
  // The files by name; tests put inputs here and read outputs back.
  std::map<std::string, std::string, std::less<>> files;
  // Names that reach the file of another name (a link, another letter case,
  // "./" in front), by that name; a folder's name (before the last "\")
  // that is an alias reaches the files of the folder it names.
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
  // When set, a name without a file of its own reaches the first file in
  // byte order whose name differs only in ASCII letter case.
  bool letter_case_fallback = false;

 private:
  // The name that `name` reaches through the aliases of whole names.
  std::string Follow(std::string_view name) const;
  // The host name of the file that `name` reaches, its folder's alias
  // followed; error 64 for a name that can open no file.
  std::string Resolve(const FileName& name) const;
  void IdentifyMissing(const FileName& name, FileIdentity& identity) const;
};

}  // namespace morva
