// A command runner that records each command line and whether the screen
// was clear with the cursor home when it ran.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/command_runner.h"
#include "support/screen_is_clear.h"
#include "support/snapshot_console.h"

namespace morva {

class RecordingRunner final : public CommandRunner {
 public:
  explicit RecordingRunner(SnapshotConsole& console) : console_(console) {}
  void RunCommand(std::string_view host_command_line) override {
    commands.emplace_back(host_command_line);
    const TextScreen& screen = console_.Screen();
    ran_on_clear_screen.push_back(ScreenIsClear(screen) && screen.Cursor() == CursorPosition{1, 1});
  }
  std::vector<std::string> commands;
  std::vector<bool> ran_on_clear_screen;

 private:
  SnapshotConsole& console_;
};

}  // namespace morva
