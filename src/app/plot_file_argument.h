// The plot file named on the command line. The shell has already split the
// words, so a quoted name holding blanks stays one name.
#pragma once

#include "text/file_name.h"

namespace morva {

// The command-line name with single-byte and full-width blanks cut from both
// ends (both spellings) and otherwise kept whole, letter case included
// (file names on Linux are case-sensitive; the file layer finds a name that
// differs only in case).
FileName PlotFileFromArgument(const FileName& argument);

}  // namespace morva
