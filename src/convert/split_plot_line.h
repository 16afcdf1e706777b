// Cuts one plot-file line at single spaces into RecordTokens and sets
// LastTokenIndex. Numeric tokens lose their decimals (truncated, never
// rounded) unless the line is a text record.
#pragma once

#include <span>
#include <string_view>

#include "convert/plot_line_reader.h"
#include "state/program_state.h"

namespace morva {

// Overwrites RecordTokens from entry 0 on; entries above the line's last
// token keep what earlier lines left. More than 2001 tokens is error 9.
// `long_tokens` (as PlotLineReader notes them) are the tokens of which the
// line holds only the first bytes; their places go to RecordTokenPlaces.
void SplitPlotLine(ProgramState& state, std::string_view line,
                   std::span<const LongToken> long_tokens = {});

// The same into `views` (an entry for each of RecordTokens): entries 0 to
// the line's last token are set to views into `line`, the rest keep what
// they view; RecordTokens is not touched. Error 9 comes after entries 0 to
// 2000 are set.
void SplitPlotLine(ProgramState& state, std::span<std::string_view> views, std::string_view line,
                   std::span<const LongToken> long_tokens = {});

}  // namespace morva
