// The console factory.
#include "platform/make_console.h"

#include <unistd.h>

#include <iostream>

#include "platform/pipe_console.h"
#include "platform/posix_command_runner.h"
#include "platform/terminal_console.h"

namespace morva {

// Both descriptors count: with output redirected to a file, standard input may still be a
// terminal, yet the pipe console is chosen.
std::unique_ptr<Console> MakeConsole(const GraphicsChoice& graphics) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, graphics);
  }
  return std::make_unique<PipeConsole>(std::cin, std::cout);
}

std::unique_ptr<CommandRunner> MakeCommandRunner(Console& console) {
  // The lambdas keep a bare pointer to the console, so calling one after its destruction would be
  // undefined.
  if (TerminalConsole* terminal = dynamic_cast<TerminalConsole*>(&console)) {
    return std::make_unique<PosixCommandRunner>([terminal] { terminal->HandOver(); },
                                                [terminal] { terminal->TakeBack(); });
  }
  if (PipeConsole* pipe = dynamic_cast<PipeConsole*>(&console)) {
    // A pipe has no terminal to take back, so the second callback stays empty.
    return std::make_unique<PosixCommandRunner>([pipe] { pipe->Flush(); }, nullptr);
  }
  return std::make_unique<PosixCommandRunner>(nullptr, nullptr);
}

}  // namespace morva
