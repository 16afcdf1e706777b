// The plot file named on the command line. The shell has already split the
// words, so a quoted name holding blanks stays one name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morva {

// The first argument that is not an option (options begin with "--"),
// trimmed of single-byte and full-width blanks at both ends and otherwise
// kept whole, letter case included; empty when there is none. Further
// arguments are ignored. Arguments are Shift-JIS.
std::string PlotFileFromArguments(const std::vector<std::string>& arguments);

}  // namespace morva
