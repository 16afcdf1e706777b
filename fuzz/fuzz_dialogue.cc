// Drives the whole interactive program through the terminal console with
// arbitrary bytes from the terminal: keys, escape sequences and replies to
// the start's questions, mixed as a terminal may send them. The first byte
// picks the graphics choice and what the run starts with (a plot file
// named or not, a preview picture, a settings file, an existing GRA file,
// a plot file or none), the second the window (80 x 25; larger, with its
// pixels; too small; of no known size); the rest is what the terminal
// sends, through a pipe whose end ends the input (error 62, where a
// terminal would wait). The console sets the modes of a pseudo-terminal
// and writes to it (a child process takes the output away) or to
// /dev/null; the files are in memory, GRA2 is never run, and a clock that
// moves a fixed step at each look paces the redraws, so one input always
// runs the same code and nothing sleeps. Only numbered errors may come
// out; the run must leave no file open and the terminal's mode as it found
// it.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/run_program.h"
#include "fakes/memory_file_system.h"
#include "fuzz_target.h"
#include "platform/clock.h"
#include "platform/command_runner.h"
#include "platform/environment.h"
#include "state/program_state.h"
#include "terminal/graphics_choice.h"
#include "terminal/terminal_console.h"
#include "text/error.h"

namespace morva {
namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Moves a fixed step at each look: the redraw pacing sees time pass, the
// same way on every run.
class SteppingClock final : public Clock {
 public:
  TimePoint Now() const override {
    now_ += std::chrono::milliseconds(7);
    return now_;
  }

 private:
  mutable TimePoint now_ = TimePoint{} + std::chrono::hours(1);
};

class FixedEnvironment final : public Environment {
 public:
  explicit FixedEnvironment(bool settings) : settings_(settings) {}
  std::string GetHost(std::string_view name) override {
    return settings_ && name == "MORVAPATH" ? "A:/MORVA" : "";
  }

 private:
  bool settings_;
};

// GRA2's hand-over as the program makes it, without a command.
class HandOverRunner final : public CommandRunner {
 public:
  explicit HandOverRunner(TerminalConsole& console) : console_(console) {}
  void RunCommand(std::string_view) override {
    console_.HandOver();
    console_.TakeBack();
  }

 private:
  TerminalConsole& console_;
};

// The pseudo-terminal whose modes the console sets and where it writes,
// with a child process that reads and drops the output, and /dev/null;
// opened once for all runs.
struct Terminal {
  int master = -1;
  int slave = -1;
  int null_output = -1;
  Terminal() {
    Check(openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
    null_output = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Check(null_output >= 0);
    const pid_t child = fork();
    Check(child >= 0);
    if (child == 0) {
      // Ends with the fuzzer: the last descriptor of the other side goes.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(slave);
      char buffer[4096];
      while (read(master, buffer, sizeof buffer) > 0) {
      }
      _exit(0);
    }
  }
  // The window as the second byte chooses; the descriptor to write to.
  int SetWindow(uint8_t choice) const {
    winsize size{};
    switch (choice % 4) {
      case 0:
        size = {25, 80, 0, 0};
        break;
      case 1:
        size = {40, 120, 1200, 800};
        break;
      case 2:
        size = {20, 60, 600, 400};
        break;
      default:
        return null_output;  // no size to ask
    }
    Check(ioctl(slave, TIOCSWINSZ, &size) == 0);
    return slave;
  }
};

constexpr const char* kPlotFile =
    "L 1000 2000 3000 4000 0 1\r\nC 5000 5000 700 1 2\r\nA 7000 7000 500 0 90 0 3\r\n"
    "B 3 100 100 900 900 100 900 2 4\r\nK 1000 9000 0041 350 350 30 0 5 X\r\n"
    "K 2000 9000 3021 350 350 0 0 6\r\n";
constexpr const char* kSettingsFile =
    "MORVA settings\r\n0,colour\r\n1,width mode\r\n35,width\r\n1,font\r\n3,kanji\r\n1,style\r\n"
    "10,top\r\n20,left\r\npens\r\n11,1\r\n12,2\r\n13,3\r\n14,4\r\n15,5\r\n16,6\r\n17,7\r\n";

GraphicsChoice ChoiceOf(uint8_t flags) {
  GraphicsChoice choice;
  switch (flags & 3) {
    case 0:
      break;  // detect
    case 1:
      choice.detect = false;
      choice.display.picture = PictureProtocol::kSixel;
      break;
    case 2:
      choice.detect = false;
      choice.display.picture = PictureProtocol::kKitty;
      break;
    default:
      choice.detect = false;
      break;
  }
  return choice;
}

}  // namespace
}  // namespace morva

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morva;
  static const Terminal terminal;
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  const int output = terminal.SetWindow(data[1]);
  // What a pipe takes without a reader.
  const std::string_view sent(reinterpret_cast<const char*>(data) + 2,
                              std::min<size_t>(size - 2, 60000));

  MemoryFileSystem files;
  if (!(flags & 0x20)) files.files["IN.V5"] = kPlotFile;
  if (flags & 0x10) files.files["A:/MORVA/MORVA.INI"] = kSettingsFile;
  if (flags & 0x40) files.files["IN.GRA"] = "old";
  FixedEnvironment environment(flags & 0x10);
  ProgramOptions options;
  if (flags & 0x04) options.plot_file = "IN";
  if (flags & 0x08) options.preview_path = "OUT.png";

  int keys[2];
  Check(pipe2(keys, O_CLOEXEC) == 0);
  Check(write(keys[1], sent.data(), sent.size()) == static_cast<ssize_t>(sent.size()));
  close(keys[1]);

  termios before{};
  Check(tcgetattr(terminal.slave, &before) == 0);
  {
    const SteppingClock clock;
    TerminalConsole console(terminal.slave, output, ChoiceOf(flags), clock, keys[0]);
    HandOverRunner commands(console);
    Platform platform{console, files, environment, commands};
    ProgramState state;
    try {
      RunProgram(state, platform, options);
    } catch (const MorvaError&) {
      // The input's end (62) or any other numbered error ends the run.
    }
  }
  close(keys[0]);
  termios after{};
  Check(tcgetattr(terminal.slave, &after) == 0);
  Check(std::memcmp(&before, &after, sizeof before) == 0);
  Check(files.open_files == 0);
  return 0;
}
