// A thread that writes the GRA file's blocks while the conversion goes on:
// blocks are handed over with their storage (never copied) and written in
// the order they came. After a failed write nothing more is written, so the
// file keeps what the file layer took; the failure is raised to the
// converting thread at its next hand-over or when it waits for the writes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace morva {

class BackgroundWriter {
 public:
  // Starts the thread; a system that refuses it raises std::system_error.
  explicit BackgroundWriter(ByteWriter& file);
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  // Drops the blocks not yet written and stops the thread.
  ~BackgroundWriter();

  // Queues bytes [from, to) of `block` and takes its storage: `block` is
  // left holding a buffer written earlier (its bytes are stale) or none.
  // Waits while several blocks are queued, so memory stays bounded. An
  // earlier failed write is raised instead, and the block is not queued.
  void Hand(std::string& block, size_t from, size_t to);
  // Waits until every queued block is written; raises a failed write.
  void WaitForWrites();

 private:
  struct Block {
    std::string bytes;
    size_t from = 0;
    size_t to = 0;
  };
  void Run();
  void RaiseFailure();

  ByteWriter& file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> queue_;
  std::vector<std::string> spare_;  // written blocks, for the hand-overs to come
  bool writing_ = false;            // a block is out of the queue, being written
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last: started once everything it uses is made
};

}  // namespace morva
