// The progress line of a long batch run: files and bytes done of all, the
// rate and the time left, on a status line that only a terminal gets. It
// appears once the run has lasted a second, is redrawn at most four times a
// second, and is erased before any other message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "terminal/status_line.h"

namespace morva {

// "morva: 12/300 files, 4.1/96.0 MB, 20.5 MB/s, 4 s left"
std::string ProgressText(size_t files_done, size_t files, uint64_t bytes_done, uint64_t bytes,
                         Clock::TimePoint::duration taken);

class BatchProgress {
 public:
  BatchProgress(StatusLine& line, const Clock& clock, size_t files, uint64_t bytes)
      : line_(line), clock_(clock), start_(clock.Now()), files_(files), bytes_(bytes) {}

  // Shows how far the run has come, when it is time to.
  void Tick(size_t files_done, uint64_t bytes_done);
  // Before another message; the next Tick may draw it again.
  void Erase() { line_.Erase(); }

 private:
  StatusLine& line_;
  const Clock& clock_;
  Clock::TimePoint start_;
  Clock::TimePoint drawn_{};
  bool ever_drawn_ = false;
  size_t files_;
  uint64_t bytes_;
};

}  // namespace morva
