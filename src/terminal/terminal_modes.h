// The terminal's modes as the console switches them: its own mode (keys
// one by one, no echo, signals kept) on the alternate screen while the
// program runs, the user's mode and main screen when it ends, and the loan
// to an outside command in between. Each switch also tells the signal-safe
// restore what to put back. Output to the terminal goes through here.
#pragma once

#include <sys/ioctl.h>
#include <termios.h>

#include <string_view>

#include "terminal/terminal_restore.h"

namespace morva {

class TerminalModes {
 public:
  // Reads the terminal's mode on `input_fd` (error 68 when it is no
  // terminal) and installs the signal-safe restore; nothing is switched
  // until Enter.
  TerminalModes(int input_fd, int output_fd);
  // Gives the terminal back if it is still taken.
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  // The console's own mode and the program's screen.
  void Enter();
  // The user's mode and screen again, after `erase_pictures` (what removes
  // the pictures shown, if any); once, later calls do nothing.
  void Leave(std::string_view erase_pictures = {});
  // Lends the terminal to a command in the terminal's own mode and colours
  // on the screen as it stands (`clear`: erased first), the cursor shown at
  // (row, column). TakeBack takes it again, the cursor hidden.
  void HandOver(bool clear, int row, int column);
  void TakeBack();

  // Writes all of `bytes`; a terminal that is gone takes nothing (its
  // SIGHUP follows).
  void Write(std::string_view bytes) const;
  // The window size as the terminal gives it; zero where unknown.
  winsize WindowSize() const;
  // At least 80 x 25, or of unknown size.
  bool SizeFits() const;

  TerminalRestore& Restore() { return restore_; }
  const TerminalRestore& Restore() const { return restore_; }

 private:
  int input_fd_;
  int output_fd_;
  termios saved_;
  termios raw_;
  TerminalRestore restore_;
};

}  // namespace morva
