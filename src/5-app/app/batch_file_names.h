// The file names of one batch run. The prompts' rules look for the first "."
// of the whole name, which on the screen is only a default the user sees and
// can change; a batch run writes without asking, so there the dots that count
// are those of the file's own name: "./plots/CHART.V5" gives
// "./plots/CHART.GRA", not ".GRA", and "data.2024/A" gets ".V5".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/name_spellings.h"
#include "state/program_state.h"

namespace morva {

// Where the file's own name begins: after the last "/" or the last "\" that
// is a character of its own (not the second byte of a double-byte one) and
// was not typed as another character, such as a yen sign.
size_t FileNameStart(std::string_view sjis_name, const NameSpellings* spellings = nullptr);

// Sets InputFile, BaseName and OutputFile (and their SettingsTable copies) of
// one batch run from the plot file's name and the -o name, if any: ".V5" is
// added to a plot file whose own name has no ".", BaseName is the name up to
// the first "." of its own name, the GRA file is the -o name or BaseName, and
// gets ".GRA" when its own name has no ".". Returns false when the GRA file
// would be the plot file itself.
bool CompleteBatchFileNames(ProgramState& state, const std::string& plot_file,
                            const std::optional<std::string>& output,
                            const NameSpellings* spellings = nullptr);

}  // namespace morva
