// The stage after each conversion run: a margin re-run, or the GRA2 runs
// and the end of the program.
#pragma once

#include "app/program_state.h"
#include "platform/command_runner.h"
#include "platform/console.h"

namespace morva {

enum class FinishingResult { kConvertAgain, kEndProgram };

// On a re-run: clears, redraws the start screen and asks prompts 9 and 10;
// the caller then sets up the preview and converts again. On the end: runs
// GRA2 twice and leaves a cleared screen; the caller returns to main
// (EndProgram), which closes what is still open.
FinishingResult RunFinishingStage(ProgramState& state, Console& console, CommandRunner& commands);

}  // namespace morva
