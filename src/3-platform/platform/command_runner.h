// Hands a command line to the system's command interpreter.
#pragma once

#include <string_view>

namespace morva {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs the Shift-JIS command line and waits until it ends; its result is
  // not used.
  virtual void RunCommand(std::string_view sjis_command_line) = 0;
};

}  // namespace morva
