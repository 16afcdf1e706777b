// Hands a command line to the system's command interpreter.
#pragma once

#include <string_view>

namespace morva {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs the command line, in the host's bytes (UTF-8 text, names as the
  // files are found), and waits until it ends; its result is not used. The
  // line is handed on as it is: it is never re-spelled, so quoting done by
  // the caller holds.
  virtual void RunCommand(std::string_view host_command_line) = 0;
};

}  // namespace morva
