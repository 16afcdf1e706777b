// A steady clock that stands still until a test moves it, so redraw timing
// is tested without sleeping.
#pragma once

#include <chrono>

#include "platform/clock.h"

namespace morva {

class FakeClock final : public Clock {
 public:
  // Far from the clock's epoch, as a real steady clock is after boot.
  TimePoint Now() const override { return now_; }
  void Advance(std::chrono::microseconds step) { now_ += step; }

 private:
  TimePoint now_ = TimePoint{} + std::chrono::hours(1);
};

}  // namespace morva
