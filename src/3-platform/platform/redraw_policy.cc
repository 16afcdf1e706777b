// The redraw rate of Console::Update.
#include "redraw_policy.h"

namespace morva {

bool RedrawPolicy::ShouldDraw(bool final, bool changed) {
  if (final) return true;
  if (!changed) return false;
  if (++calls_since_clock_read_ < kCallsPerClockRead) return false;
  calls_since_clock_read_ = 0;
  return clock_.Now() - last_drawn_ >= kInterval;
}

}  // namespace morva
