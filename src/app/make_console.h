// Chooses the console for this run: the terminal console, showing the
// preview as `graphics` chooses, when standard input and output are both a
// terminal of a type other than dumb (in the terminal's own text colours
// when NO_COLOR asks), a transcript on the line console otherwise; and the
// command runner that hands that console's terminal over to a command.
#pragma once

#include <memory>

#include "platform/command_runner.h"
#include "platform/console.h"
#include "terminal/graphics_choice.h"

namespace morva {

// The console and its command runner, which holds on to the console: the
// runner goes first.
struct MadeConsole {
  std::unique_ptr<Console> console;
  std::unique_ptr<CommandRunner> commands;
  // Whether the console is the terminal; else its lines may go where no
  // one looks (a pipe), and a failure is told on standard error as well.
  bool on_terminal = false;
};

// A non-empty NO_COLOR (no-color.org) asks for the terminal's own colours
// in the text; reverse video still marks what it marks.
bool NoColorAsked();
MadeConsole MakeConsole(const GraphicsChoice& graphics);

}  // namespace morva
