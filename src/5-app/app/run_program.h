// One interactive run of the program from the start screen to the hand-over
// to GRA2, on the machine's operations bundled in Platform.
#pragma once

#include <string>

#include "platform/command_runner.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "state/program_state.h"

namespace morva {

struct Platform {
  Console& console;
  FileSystem& files;
  Environment& environment;
  CommandRunner& commands;
};

struct ProgramOptions {
  // The first command-line argument that is not an option, Shift-JIS, as the
  // shell gave it; empty when there is none.
  std::string plot_file;
  // When not empty: after every conversion run the preview is also written
  // to this PNG file (Shift-JIS name), each dot preview_scale pixels square.
  // The first run creates it, and fails when a file of that name exists.
  std::string preview_path;
  int preview_scale = 2;
};

// Runs the whole program and returns its exit status (0). Errors that no
// stage traps leave as MorvaError, for main to report.
int RunProgram(ProgramState& state, Platform& platform, const ProgramOptions& options);

}  // namespace morva
