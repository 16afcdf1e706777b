// The console factory.
#include "make_console.h"

#include <unistd.h>

#include <iostream>

#include "pipe_console.h"
#include "posix_command_runner.h"
#include "terminal_console.h"

namespace morva {

std::unique_ptr<Console> MakeConsole(const GraphicsChoice& graphics, NameSpellings* spellings) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    auto terminal = std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, graphics);
    terminal->SetSpellings(spellings);
    return terminal;
  }
  auto pipe = std::make_unique<PipeConsole>(std::cin, std::cout);
  pipe->SetSpellings(spellings);
  return pipe;
}

std::unique_ptr<CommandRunner> MakeCommandRunner(Console& console, const NameSpellings* spellings) {
  if (TerminalConsole* terminal = dynamic_cast<TerminalConsole*>(&console)) {
    return std::make_unique<PosixCommandRunner>([terminal] { terminal->HandOver(); },
                                                [terminal] { terminal->TakeBack(); }, spellings);
  }
  if (PipeConsole* pipe = dynamic_cast<PipeConsole*>(&console)) {
    return std::make_unique<PosixCommandRunner>([pipe] { pipe->Flush(); }, nullptr, spellings);
  }
  return std::make_unique<PosixCommandRunner>(nullptr, nullptr, spellings);
}

}  // namespace morva
