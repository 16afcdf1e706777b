// One interactive run of the program from the start screen to the hand-over
// to GRA2, on the machine's operations bundled in Platform.
#pragma once

#include <string>

#include "app/exit_status.h"
#include "platform/command_runner.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "posix/interrupt_notice.h"
#include "state/program_state.h"
#include "text/file_name.h"

namespace morva {

struct Platform {
  Console& console;
  FileSystem& files;
  Environment& environment;
  CommandRunner& commands;
  // When given, an interrupt names the output being written.
  InterruptNotice* interrupts = nullptr;
};

struct ProgramOptions {
  // The first command-line argument that is not an option, as the shell
  // gave it; empty when there is none.
  FileName plot_file;
  // When not empty: after every conversion run the preview is also written
  // to this PNG file, each dot preview_scale pixels square. The first run
  // creates it, and fails when a file of that name exists.
  FileName preview_path;
  int preview_scale = 2;
  bool ngraph_escapes = false;  // ProgramState::NgraphEscapes
};

// Runs the whole program and returns its exit status (success). Errors
// that no stage traps leave as MorvaError, for the caller to report.
ExitStatus RunProgram(ProgramState& state, Platform& platform, const ProgramOptions& options);

}  // namespace morva
