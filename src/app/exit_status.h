// The program's exit statuses, one set for every mode.
#pragma once

namespace morva {

enum class ExitStatus : int {
  kSuccess = 0,
  // An untrapped error, or what was written could not reach its file.
  kFailure = 1,
  // The command line, a name or a setting was refused: nothing was
  // converted or written.
  kRefused = 2,
};

// The status as the operating system gets it from main.
constexpr int ExitCode(ExitStatus status) { return static_cast<int>(status); }

}  // namespace morva
