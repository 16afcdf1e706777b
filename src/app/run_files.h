// The files of one run made side by side with others. Its outputs are not
// put under their names by the run itself: finished, they are parked, and
// the batch puts them under their names in the order of the plot files (as
// one run after another would), so a run never waits for the runs before
// it, and nothing of a run after a failed one is ever written.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/file_system.h"

namespace morva {

// An output written to its end (its temporary file), waiting for its turn.
struct ParkedOutput {
  std::unique_ptr<ByteWriter> writer;
  bool keep_partial = false;  // what was written before an error
};

// Opens through `files`, one call at a time under `files_mutex` when one is
// given (a file system not made for threads, as the tests' fakes), counts the plot-file
// bytes read into `bytes_read`, and parks the outputs in `parked`. Once
// `stopped` is set a write raises and an output is dropped.
class RunFileSystem final : public FileSystem {
 public:
  RunFileSystem(FileSystem& files, std::mutex* files_mutex, const std::atomic<bool>& stopped,
                std::atomic<uint64_t>& bytes_read, std::vector<ParkedOutput>& parked)
      : files_(files),
        files_mutex_(files_mutex),
        stopped_(stopped),
        bytes_read_(bytes_read),
        parked_(parked) {}

  std::unique_ptr<ByteReader> OpenForReading(const FileName& name) override;
  std::unique_ptr<ByteReader> OpenRegularFileForReading(const FileName& name) override;
  std::unique_ptr<ByteWriter> OpenForWriting(const FileName& name, WriteMode mode) override;
  FileIdentity Identify(const FileName& name) override;
  FileName FoundName(const FileName& name) override;
  void Remove(const FileName& name) override;

 private:
  std::unique_ptr<ByteReader> Counted(std::unique_ptr<ByteReader> reader);

  FileSystem& files_;
  std::mutex* files_mutex_;
  const std::atomic<bool>& stopped_;
  std::atomic<uint64_t>& bytes_read_;
  std::vector<ParkedOutput>& parked_;
};

// Holds `mutex` while it lives, when there is one.
class FilesLock {
 public:
  explicit FilesLock(std::mutex* mutex) : mutex_(mutex) {
    if (mutex_ != nullptr) mutex_->lock();
  }
  ~FilesLock() {
    if (mutex_ != nullptr) mutex_->unlock();
  }
  FilesLock(const FilesLock&) = delete;
  FilesLock& operator=(const FilesLock&) = delete;

 private:
  std::mutex* mutex_;
};

// Puts the parked outputs of one run under their names, in the order they
// were finished; at the first that cannot be, the others are dropped and
// its error is raised.
void CommitParkedOutputs(std::vector<ParkedOutput>& parked, std::mutex* files_mutex);

}  // namespace morva
