// The hand-over of the finished GRA file to the outside viewer GRA2: two
// runs, each followed by a box that waits for a key.
#pragma once

#include <string>

#include "platform/command_runner.h"
#include "platform/console.h"
#include "state/program_state.h"

namespace morva {

// The two command lines for the GRA file that was written (WrittenFile, or
// OutputFile before any conversion), in host bytes: the path that was
// opened, quoted as one word.
std::string FirstViewerCommand(const ProgramState& state);
std::string SecondViewerCommand(const ProgramState& state);

// Runs GRA2 with "-f -C", waits behind the key box in colour 27, clears,
// runs GRA2 with "-C" and waits behind the key box in colour 30. Neither the
// result nor the output of GRA2 is looked at.
void RunViewer(const ProgramState& state, Console& console, CommandRunner& commands);

// The "Hit any key !!" box on rows 20 to 22 in `color`; returns after a key.
void ShowHitAnyKeyBox(Console& console, int color);

}  // namespace morva
