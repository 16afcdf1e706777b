// When Console::Update draws: the conversion calls it after every record,
// so most calls must return at once. A final update always draws; any
// other draws only when the screen or the plane changed and the last
// redraw is at least 100 ms old, so at most about ten redraws a second
// reach the terminal. The clock is read on every 16th such call only.
#pragma once

#include <chrono>

#include "platform/clock.h"

namespace morva {

class RedrawPolicy {
 public:
  static constexpr std::chrono::milliseconds kInterval{100};
  static constexpr int kCallsPerClockRead = 16;

  explicit RedrawPolicy(const Clock& clock) : clock_(clock) {}

  // Whether this Update draws; `changed`: something new to show. Inline:
  // most calls end at the first two tests.
  bool ShouldDraw(bool final, bool changed) {
    if (final) return true;
    if (!changed) return false;
    if (++calls_since_clock_read_ < kCallsPerClockRead) return false;
    calls_since_clock_read_ = 0;
    return clock_.Now() - last_drawn_ >= kInterval;
  }
  // A redraw went out now.
  void Drawn() { last_drawn_ = clock_.Now(); }

 private:
  const Clock& clock_;
  Clock::TimePoint last_drawn_{};  // long ago: the first change draws
  int calls_since_clock_read_ = 0;
};

}  // namespace morva
