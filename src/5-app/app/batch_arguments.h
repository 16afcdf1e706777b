// The first step of a batch run: the names the options give, taken into
// Shift-JIS and checked to fit together before any file is looked at.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "platform/name_spellings.h"

namespace morva {

// The names of a batch run, Shift-JIS.
struct BatchNames {
  std::vector<std::string> plot_files;  // the operands, in their order
  std::optional<std::string> output;    // -o/--output
  std::optional<std::string> preview;   // --preview
};

// Fills `names` from the options; empty text when there is a plot file, -o
// names at most one GRA file and every name has a Shift-JIS form, else the
// message. `spellings`, when given, records each name as typed.
std::string CheckBatchArguments(const CommandLineOptions& options, NameSpellings* spellings,
                                BatchNames& names);

}  // namespace morva
