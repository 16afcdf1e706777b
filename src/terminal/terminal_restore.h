// Gives the terminal back from a signal handler. SIGINT, SIGTERM, SIGHUP
// and SIGQUIT put back its mode and main screen and end the program by the
// signal, and so does a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
// SIGTRAP) before it ends the program as it would have. Ctrl-Z puts them
// back, stops, and on continue takes the terminal again (or returns it to
// the outside command that has it). A resize and a continue wake the
// console's wait for keys through a pipe. Handlers reach only file-wide
// state, so one terminal at a time is restored this way.
#pragma once

#include <termios.h>

#include <string_view>

namespace morva {

class TerminalRestore {
 public:
  // Installs the handlers for the terminal on `fd`: `saved` is the mode to
  // give back, `raw` the one the console runs in. A signal the parent
  // ignores (nohup) stays ignored. Error 7 when the wake pipe cannot be
  // made.
  TerminalRestore(int fd, const termios& saved, const termios& raw);
  // Removes the handlers.
  ~TerminalRestore();
  TerminalRestore(const TerminalRestore&) = delete;
  TerminalRestore& operator=(const TerminalRestore&) = delete;

  // The program's screen is on the terminal: a signal gives it back.
  void SetActive(bool active);
  bool Active() const;
  // An outside command has the terminal: a continue returns it there.
  void SetHandedOver(bool handed_over);
  // Pictures that the screen switch leaves behind (kitty's) are removed by
  // `erase` when the terminal is given back; it must be a constant of
  // static storage, as a signal handler writes it.
  void SetPictureErase(std::string_view erase);

  // Readable after a resize or a continue; DrainWake empties it.
  int WakeFd() const;
  void DrainWake();
  // The window size changed since the last ClearResized.
  bool Resized() const;
  void ClearResized();
  // After a stop and continue the whole screen is drawn again.
  bool RedrawPending() const;
  void ClearRedraw();
};

}  // namespace morva
