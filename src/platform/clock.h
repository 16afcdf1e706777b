// The time the terminal console paces its redraws by: a steady clock that
// a test replaces with one it moves by hand, so timing is tested without
// sleeping.
#pragma once

#include <chrono>

namespace morva {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
};

// The real steady clock (CLOCK_MONOTONIC): never set back.
class SteadyClock final : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

// One steady clock for every terminal.
const Clock& TheSteadyClock();

}  // namespace morva
