// The switches between the terminal's modes and screens.
#include "terminal/terminal_modes.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "terminal/terminal_sequences.h"
#include "text/error.h"

namespace morva {
namespace {

termios ReadMode(int fd) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) {
    RaiseError(kDeviceUnavailable, "Console",
               std::string("cannot read the terminal mode: ") + std::strerror(errno));
  }
  return mode;
}

// Keys one by one without echo; Ctrl-C and Ctrl-Z stay signals.
termios RawMode(termios mode) {
  // With ICANON off, input is readable byte by byte instead of a line at a time.
  mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  mode.c_lflag |= ISIG;
  // A read waits for at least one byte, with no timeout.
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

// Members initialise in declaration order: the saved mode is read first, raw_ is derived from it,
// and restore_ needs both.
TerminalModes::TerminalModes(int input_fd, int output_fd)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      saved_(ReadMode(input_fd)),
      raw_(RawMode(saved_)),
      restore_(output_fd, saved_, raw_) {}

TerminalModes::~TerminalModes() { Leave(); }

void TerminalModes::Enter() {
  tcsetattr(input_fd_, TCSANOW, &raw_);
  Write(kEnterScreen);
  restore_.SetActive(true);
}

void TerminalModes::Leave(std::string_view erase_pictures) {
  if (!restore_.Active()) return;
  // Cleared before the writes, so the destructor's call after an explicit Leave returns at the
  // check above.
  restore_.SetActive(false);
  Write(erase_pictures);
  Write(kLeaveScreen);
  tcsetattr(input_fd_, TCSANOW, &saved_);
}

void TerminalModes::HandOver(bool clear, int row, int column) {
  std::string out = kResetStyle;
  if (clear) out += kEraseScreen;
  AppendCursorMove(out, row, column);
  out += kShowCursor;
  Write(out);
  // Set before the mode changes: a stop and continue in between would otherwise put raw mode back
  // under the command. Active stays set, so an end signal still restores the screen.
  restore_.SetHandedOver(true);
  tcsetattr(input_fd_, TCSANOW, &saved_);
}

void TerminalModes::TakeBack() {
  tcsetattr(input_fd_, TCSANOW, &raw_);
  restore_.SetHandedOver(false);
  // Whatever colours the command left go.
  Write(std::string(kResetStyle) + kHideCursor);
}

void TerminalModes::Write(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t n = write(output_fd_, bytes.data(), bytes.size());
    // The stop handler is installed without SA_RESTART, so Ctrl-Z can interrupt a write; the same
    // bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; SIGHUP follows
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

winsize TerminalModes::WindowSize() const {
  winsize size{};
  if (ioctl(output_fd_, TIOCGWINSZ, &size) != 0) return winsize{};
  return size;
}

bool TerminalModes::SizeFits() const {
  const winsize size = WindowSize();
  if (size.ws_col == 0) return true;  // unknown: try
  // Both must hold: 80 columns by 24 rows is refused.
  return size.ws_col >= kScreenColumns && size.ws_row >= kScreenRows;
}

}  // namespace morva
