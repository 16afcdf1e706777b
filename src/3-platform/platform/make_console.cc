// The console factory.
#include "make_console.h"

#include <unistd.h>

#include <iostream>

#include "line_console.h"
#include "posix_command_runner.h"
#include "terminal_console.h"

namespace morva {

std::unique_ptr<Console> MakeConsole(const GraphicsChoice& graphics, NameSpellings* spellings) {
  // One redirected end is enough to leave the terminal console: input from a file with output on a
  // terminal gives the transcript.
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    auto terminal = std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, graphics);
    terminal->SetSpellings(spellings);
    return terminal;
  }
  auto lines = std::make_unique<LineConsole>(&std::cin, std::cout, LineForm::kTranscript);
  lines->SetSpellings(spellings);
  return lines;
}

std::unique_ptr<CommandRunner> MakeCommandRunner(Console& console, const NameSpellings* spellings) {
  // The cast recovers which console MakeConsole chose. The terminal console needs both callbacks,
  // one to give the terminal up and one to take it back; the line console needs only its pending
  // output flushed.
  if (TerminalConsole* terminal = dynamic_cast<TerminalConsole*>(&console)) {
    return std::make_unique<PosixCommandRunner>([terminal] { terminal->HandOver(); },
                                                [terminal] { terminal->TakeBack(); }, spellings);
  }
  if (LineConsole* lines = dynamic_cast<LineConsole*>(&console)) {
    return std::make_unique<PosixCommandRunner>([lines] { lines->Flush(); }, nullptr, spellings);
  }
  // Another kind of console, such as MemoryConsole, gets no callbacks.
  return std::make_unique<PosixCommandRunner>(nullptr, nullptr, spellings);
}

}  // namespace morva
