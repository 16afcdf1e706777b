// The settings file MORVA.INI in the folder that MORVAPATH names: its values
// are laid over the defaults of SettingsTable entries 3 to 10 and of the
// pen widths, once at start.
#pragma once

#include "platform/environment.h"
#include "platform/file_system.h"
#include "state/program_state.h"

namespace morva {

// Reads as much of the file as it can; a missing file, a failing read or a
// file that ends early leaves the values not yet read at their defaults.
// Never fails towards the caller, shows nothing and leaves no file open.
void LoadSettingsFile(ProgramState& state, FileSystem& files, Environment& environment);

}  // namespace morva
