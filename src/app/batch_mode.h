// The batch mode: converts plot files without asking anything. The options
// stand in for the answers of prompts 3 to 10 and pass the same tests; every
// file name and answer is checked before the first conversion begins, so a
// refused run writes nothing.
#pragma once

#include "app/command_line.h"
#include "app/exit_status.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/message_sink.h"
#include "platform/page_renderer.h"
#include "posix/interrupt_notice.h"
#include "terminal/status_line.h"

namespace morva {

// What the batch mode may use beside its files, each when given.
struct BatchSurroundings {
  InterruptNotice* interrupts = nullptr;  // told the files being written
  ByteReader* standard_input = nullptr;   // the list of --files-from=-
  // A terminal's status line for the progress of a long run, and its clock.
  StatusLine* status_line = nullptr;
  const Clock* clock = nullptr;
  // Where the page renderer of --render comes from.
  PageRendererSource* renderers = nullptr;
};

// Runs the batch mode for options.operands and the --files-from list (the
// plot files). Messages go to `messages` (standard error in the program);
// returns the exit status.
ExitStatus RunBatchMode(const CommandLineOptions& options, FileSystem& files,
                        Environment& environment, MessageSink& messages,
                        const BatchSurroundings& surroundings = {});

}  // namespace morva
