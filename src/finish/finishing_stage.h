// The end of an interactive run: the hand-over to GRA2.
#pragma once

#include "platform/command_runner.h"
#include "platform/console.h"
#include "state/program_state.h"

namespace morva {

// Clears the screen, runs GRA2 twice on the written GRA file and leaves a
// cleared screen; the caller returns to main, which closes what is still open.
void HandOverToGra2(const ProgramState& state, Console& console, CommandRunner& commands);

}  // namespace morva
