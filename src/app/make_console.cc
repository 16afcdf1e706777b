// The console factory.
#include "app/make_console.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "posix/posix_command_runner.h"
#include "terminal/line_console.h"
#include "terminal/terminal_console.h"

namespace morva {

namespace {

// A terminal that moves the cursor and shows colours: not one that calls
// itself dumb (an editor's shell buffer) or names no type at all, which get
// the plain lines as a pipe does.
bool DrawsScreens(const char* term) {
  const std::string_view type = term == nullptr ? "" : term;
  return !type.empty() && type != "dumb";
}

}  // namespace

bool NoColorAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

MadeConsole MakeConsole(const GraphicsChoice& graphics) {
  MadeConsole made;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && DrawsScreens(std::getenv("TERM"))) {
    auto terminal = std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, graphics);
    if (NoColorAsked()) terminal->UseTerminalTextColours();
    TerminalConsole* shown = terminal.get();
    made.commands = std::make_unique<PosixCommandRunner>([shown] { shown->HandOver(); },
                                                         [shown] { shown->TakeBack(); });
    made.console = std::move(terminal);
    made.on_terminal = true;
    return made;
  }
  auto lines = std::make_unique<LineConsole>(&std::cin, std::cout, LineForm::kTranscript);
  LineConsole* written = lines.get();
  made.commands = std::make_unique<PosixCommandRunner>([written] { written->Flush(); }, nullptr);
  made.console = std::move(lines);
  return made;
}

}  // namespace morva
