// Chooses the console for this run: the terminal console, showing the
// preview as `graphics` chooses, when standard input and output are both a
// terminal, the pipe console otherwise; and the command runner that hands
// that console's terminal over to a command.
#pragma once

#include <memory>

#include "platform/command_runner.h"
#include "platform/console.h"
#include "platform/graphics_choice.h"

namespace morva {

std::unique_ptr<Console> MakeConsole(const GraphicsChoice& graphics);
// `console` must be the one MakeConsole gave and outlive the runner.
std::unique_ptr<CommandRunner> MakeCommandRunner(Console& console);

}  // namespace morva
