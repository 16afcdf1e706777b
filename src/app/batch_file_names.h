// The file names of one batch run. The prompts' rules look for the first "."
// of the whole name, which on the screen is only a default the user sees and
// can change; a batch run writes without asking, so there the dots that count
// are those of the file's own name: "./plots/CHART.V5" gives
// "./plots/CHART.GRA", not ".GRA", and "data.2024/A" gets ".V5". The own name
// begins after the last folder separator: "/", or a "\" typed as such (a
// yen sign is none, nor the second byte of a double-byte character).
#pragma once

#include <optional>

#include "state/program_state.h"
#include "text/file_name.h"

namespace morva {

// Sets InputFile, BaseName and OutputFile (and their SettingsTable copies) of
// one batch run from the plot file's name and the -o name, if any: ".V5" is
// added to a plot file whose own name has no ".", BaseName is the name up to
// the first "." of its own name, the GRA file is the -o name or BaseName, and
// gets ".GRA" when its own name has no ".". "-" (a standard stream) gets
// neither, and the GRA file of the plot file "-" is "-" unless -o names
// one. Returns false when the GRA file would be the plot file itself.
bool CompleteBatchFileNames(ProgramState& state, const FileName& plot_file,
                            const std::optional<FileName>& output);

}  // namespace morva
