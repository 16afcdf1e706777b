// The first step of a batch run: the names the options give, taken as names
// in both spellings and checked to fit together before any file is looked
// at.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/file_system.h"
#include "text/file_name.h"

namespace morva {

// The names of a batch run, as typed.
struct BatchNames {
  std::vector<FileName> plot_files;  // the operands, in their order
  std::optional<FileName> output;    // -o/--output
  std::optional<FileName> preview;   // --preview
  std::optional<FileName> render;    // --render
};

// Fills `names` from the options, the operands first, then the names of the
// --files-from list (opened through `files`, or `standard_input` for "-");
// empty text when there is a plot file, -o names at most one GRA file and
// every name has a Shift-JIS form, else the message.
std::string CheckBatchArguments(const CommandLineOptions& options, FileSystem& files,
                                ByteReader* standard_input, BatchNames& names);

}  // namespace morva
