// RoundToInteger and FloorValue: a double to a signed 16-bit whole number
// (half-way values to the even one) and to the whole number below it.
#include <cmath>

#include "text/error.h"
#include "text/text_rules.h"

namespace morva {

int16_t RoundToInteger(double value) {
  double below = std::floor(value);
  // Exact: value and its floor are less than one apart.
  double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
  // Also refuses NaN, which compares false both ways.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) RaiseError(kOverflow, "RoundToInteger");
  return static_cast<int16_t>(rounded);
}

double FloorValue(double value) { return std::floor(value); }

}  // namespace morva
