// The settings dialogue: the ten prompts asked one after another on the
// start screen, each answer tested and asked again until it is accepted.
#pragma once

#include "platform/console.h"
#include "platform/file_system.h"
#include "state/program_state.h"

namespace morva {

// Prompts 1 to 10, with the input-file check after prompt 1 and the
// overwrite question after prompt 2. Prompt 1 reads a name only while
// InputFile is empty (the command line may have given one).
void AskSettings(ProgramState& state, Console& console, FileSystem& files);

// Prompts 9 and 10 only: the margins of a re-run.
void AskMargins(ProgramState& state, Console& console);

}  // namespace morva
