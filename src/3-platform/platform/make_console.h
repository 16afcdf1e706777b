// Chooses the console for this run: the terminal console, showing the
// preview as `graphics` chooses, when standard input and output are both a
// terminal, a transcript on the line console otherwise; and the command
// runner that hands that console's terminal over to a command.
#pragma once

#include <memory>

#include "command_runner.h"
#include "console.h"
#include "graphics_choice.h"
#include "name_spellings.h"

namespace morva {

// The lines typed are recorded in `spellings`, when given, which must
// outlive the console.
std::unique_ptr<Console> MakeConsole(const GraphicsChoice& graphics,
                                     NameSpellings* spellings = nullptr);
// `console` must be the one MakeConsole gave and outlive the runner; the
// command lines are spelled by `spellings`, when given.
std::unique_ptr<CommandRunner> MakeCommandRunner(Console& console,
                                                 const NameSpellings* spellings = nullptr);

}  // namespace morva
