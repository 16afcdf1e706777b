/*
 * Redraws and erases one line in place, keeping shown_ and the interrupt notice's flag in step.
 */
#include "terminal/status_line.h"

#include "posix/interrupt_notice.h"

namespace morva {

void TerminalStatusLine::Show(std::string_view utf8) {
  // Erasing after the text removes the tail of a longer previous line.
  out_ << '\r' << utf8 << "\033[K" << std::flush;
  shown_ = true;
  SetStatusLineShown(true);
}

void TerminalStatusLine::Erase() {
  if (!shown_) return;
  SetStatusLineShown(false);
  out_ << "\r\033[K" << std::flush;
  shown_ = false;
}

}  // namespace morva
