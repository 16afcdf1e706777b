// The writer thread of the GRA file.
#include "convert/background_writer.h"

#include <utility>

namespace morva {
namespace {

// Blocks queued before a hand-over waits.
constexpr size_t kMostQueued = 3;

}  // namespace

BackgroundWriter::BackgroundWriter(ByteWriter& file) : file_(file), thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::RaiseFailure() { std::rethrow_exception(failure_); }

void BackgroundWriter::Hand(std::string& block, size_t from, size_t to) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return failure_ || queue_.size() < kMostQueued; });
  if (failure_) RaiseFailure();
  queue_.push_back({std::move(block), from, to});
  block.clear();
  if (!spare_.empty()) {
    block = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  changed_.notify_all();
}

void BackgroundWriter::WaitForWrites() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return failure_ || (queue_.empty() && !writing_); });
  if (failure_) RaiseFailure();
}

void BackgroundWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Block block = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    std::exception_ptr failure;
    try {
      file_.Write(block.bytes.data() + block.from, block.to - block.from);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    writing_ = false;
    if (failure) {
      // Nothing after a failed write reaches the file.
      failure_ = failure;
      queue_.clear();
    } else {
      // Every block comes back to a hand-over, so no buffer is made anew
      // once the conversion runs, and at most a queue's worth wait here.
      spare_.push_back(std::move(block.bytes));
    }
    changed_.notify_all();
  }
}

}  // namespace morva
