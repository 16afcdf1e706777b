// The file system of the Linux side. A name opens the path of its host
// spelling (UTF-8, "/" for a "\" that separates folders) and, where no file
// of the exact name exists, the one whose name differs only in ASCII letter
// case, as letter case was ignored on the original machine. Each folder is
// read for those names once a run (letter_case_index.h).
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "posix/letter_case_index.h"

namespace morva {

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<ByteReader> OpenForReading(const FileName& name) override;
  std::unique_ptr<ByteReader> OpenRegularFileForReading(const FileName& name) override;
  std::unique_ptr<ByteWriter> OpenForWriting(const FileName& name, WriteMode mode) override;
  FileIdentity Identify(const FileName& name) override;
  FileName FoundName(const FileName& name) override;
  void Remove(const FileName& name) override;
  // It holds nothing of its own between calls.
  bool SafeForThreads() const override { return true; }

 private:
  // The one route from a name to a path: its host spelling, letter case
  // resolved. Error 64 for a name that can open no file. `reading`: a file
  // to read, looked for afresh in a folder whose list does not hold it.
  std::string PathOf(const FileName& name, bool reading = false);

  // Shared with the outputs, which add the names they put in place.
  std::shared_ptr<LetterCaseIndex> names_ = std::make_shared<LetterCaseIndex>();
};

}  // namespace morva
