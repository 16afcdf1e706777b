// The plot file named on the command line. The shell has already split the
// words, so a quoted name holding blanks stays one name.
#pragma once

#include <string>
#include <string_view>

namespace morva {

// The command-line name (Shift-JIS) with single-byte and full-width blanks
// cut from both ends and otherwise kept whole, letter case included (file
// names on Linux are case-sensitive; the file layer finds a name that
// differs only in case).
std::string PlotFileFromArgument(std::string_view sjis_argument);

}  // namespace morva
