// Cuts one plot-file line at single spaces into RecordTokens and sets
// LastTokenIndex. Numeric tokens lose their decimals (truncated, never
// rounded) unless the line is a text record.
#pragma once

#include <string_view>

#include "state/program_state.h"

namespace morva {

// Overwrites RecordTokens from entry 0 on; entries above the line's last
// token keep what earlier lines left. More than 2001 tokens is error 9.
void SplitPlotLine(ProgramState& state, std::string_view line);

}  // namespace morva
