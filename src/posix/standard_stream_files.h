// The name "-" in batch mode: as a plot file it is standard input, as a GRA
// file standard output, one file at a time, with the same checks as any
// other name. Every other name goes to the file system underneath. A file
// named "-" is still reached as "./-".
#pragma once

#include <unistd.h>

#include <memory>
#include <mutex>

#include "platform/file_system.h"

namespace morva {

// Whether the name is "-", a standard stream.
bool IsStandardStream(const FileName& name);
// Standard output as a file to be written: one not there yet, in a folder
// of its own, so it is one file only with itself.
FileIdentity StandardOutputIdentity();

class StandardStreamFiles final : public FileSystem {
 public:
  explicit StandardStreamFiles(FileSystem& files, int input_fd = STDIN_FILENO,
                               int output_fd = STDOUT_FILENO)
      : files_(files), input_fd_(input_fd), output_fd_(output_fd) {}
  ~StandardStreamFiles() override;
  StandardStreamFiles(const StandardStreamFiles&) = delete;
  StandardStreamFiles& operator=(const StandardStreamFiles&) = delete;

  // Standard input is read to its end into a temporary file the first time
  // "-" is looked at or opened (a pipe can be read only once, and the
  // conversion reads its plot file more than once); each reader then opens
  // that copy afresh. It is a regular file whose identity is that of
  // standard input itself, so an output that would replace the file
  // standard input comes from is refused.
  std::unique_ptr<ByteReader> OpenForReading(const FileName& name) override;
  std::unique_ptr<ByteReader> OpenRegularFileForReading(const FileName& name) override;
  // "-" is kept in a temporary file and copied to standard output when it
  // is closed whole (or kept in part), so an output that stops early
  // writes nothing.
  std::unique_ptr<ByteWriter> OpenForWriting(const FileName& name, WriteMode mode) override;
  // "-" is told as the plot file, standard input (which it reads); the
  // caller tells the GRA file "-" itself, so that looking at an output
  // never waits for standard input.
  FileIdentity Identify(const FileName& name) override;
  FileName FoundName(const FileName& name) override;
  void Remove(const FileName& name) override;
  bool SafeForThreads() const override { return files_.SafeForThreads(); }

 private:
  // The name of the copy of standard input, made on first use.
  FileName Spool();

  FileSystem& files_;
  int input_fd_;
  int output_fd_;
  std::mutex spool_mutex_;
  int spool_fd_ = -1;
  FileIdentity input_identity_;
};

}  // namespace morva
