// The batch mode: converts plot files without asking anything. The options
// stand in for the answers of prompts 3 to 10 and pass the same tests; every
// file name and answer is checked before the first conversion begins, so a
// refused run writes nothing.
#pragma once

#include "batch_exit_status.h"
#include "command_line.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/interrupt_notice.h"
#include "platform/name_spellings.h"

namespace morva {

// Runs the batch mode for options.operands (the plot files). Messages go to
// `messages` (standard error in the program); returns the exit status.
// `spellings`, when given, records the names of the options as typed (the
// file system spells them from it); `interrupts`, when given, is told the
// GRA file being written, for an interrupt to name it.
int RunBatchMode(const CommandLineOptions& options, FileSystem& files, Environment& environment,
                 Console& messages, NameSpellings* spellings = nullptr,
                 InterruptNotice* interrupts = nullptr);

}  // namespace morva
