// The interactive mode: the dialogue on one plot file, from the start
// screen to the hand-over to GRA2. What the command line names and the
// settings file are checked before the console is made, so a refusal
// stays readable and the terminal is never taken over for nothing.
#pragma once

#include <functional>

#include "app/command_line.h"
#include "app/exit_status.h"
#include "app/make_console.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/message_sink.h"
#include "posix/interrupt_notice.h"
#include "terminal/graphics_choice.h"

namespace morva {

// What the interactive mode may use beside its files.
struct InteractiveSurroundings {
  // Makes the console, showing the preview as MORVA_GRAPHICS chooses.
  std::function<MadeConsole(const GraphicsChoice&)> make_console;
  // When given, an interrupt names the output being written.
  InterruptNotice* interrupts = nullptr;
};

// Runs the dialogue for options.operands (at most one plot file) and
// returns the exit status. Refusals go to `messages` (standard error in the
// program); an untrapped error is reported on the console while it still
// exists, and on `messages` too when the console is no terminal.
ExitStatus RunInteractiveMode(const CommandLineOptions& options, FileSystem& files,
                              Environment& environment, MessageSink& messages,
                              const InteractiveSurroundings& surroundings);

}  // namespace morva
