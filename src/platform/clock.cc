// The program's steady clock.
#include "platform/clock.h"

namespace morva {

const Clock& TheSteadyClock() {
  static const SteadyClock clock;
  return clock;
}

}  // namespace morva
