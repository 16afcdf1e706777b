// Runs a command line through /bin/sh and waits for it, like system(3):
// SIGINT and SIGQUIT are ignored by this program meanwhile, and the console
// lends the terminal to the command for its run and takes it again after.
#pragma once

#include <functional>
#include <string_view>

#include "platform/command_runner.h"

namespace morva {

class PosixCommandRunner final : public CommandRunner {
 public:
  // `release` runs before the command starts, `take_back` after it ended.
  PosixCommandRunner(std::function<void()> release, std::function<void()> take_back)
      : release_(std::move(release)), take_back_(std::move(take_back)) {}

  // The host command line goes to the shell byte for byte; the caller
  // quotes what needs quoting. A shell that cannot be started is
  // error 7 when memory is short, error 5 otherwise; so is a line holding a
  // NUL byte, which the shell would never see whole.
  void RunCommand(std::string_view host_command_line) override;

 private:
  std::function<void()> release_;
  std::function<void()> take_back_;
};

}  // namespace morva
