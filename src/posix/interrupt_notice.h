// What an interrupt leaves behind, said on standard error. While it is
// installed, SIGINT, SIGTERM and SIGHUP remove the temporary file of every
// output being written (posix_output_file.h), write what became of each
// output named (not written, the earlier file kept as it was) and end the
// program by the signal, so the caller sees 130 for Ctrl-C and 143 for
// SIGTERM. Threads that write outputs side by side each name their own.
#pragma once

#include <signal.h>

#include <string_view>

#include "text/file_name.h"

namespace morva {

class InterruptNotice {
 public:
  InterruptNotice();
  ~InterruptNotice();
  InterruptNotice(const InterruptNotice&) = delete;
  InterruptNotice& operator=(const InterruptNotice&) = delete;

  // From now on an interrupt names the `what` (such as "GRA file") of the
  // name, as it was typed or found, for the output the calling thread
  // writes next; an empty name says nothing. Notices longer than 4 KiB are
  // cut.
  void WhileWriting(std::string_view what, const FileName& name);
};

// The work of the handler without the end: removes the unfinished outputs'
// temporary files and writes the notices. For other handlers of the same
// signals (the terminal's), which call it once the terminal is given back.
void SayInterruptedSignalSafe();

// Whether a status line stands on standard error now, for an interrupt to
// erase it before its notices.
void SetStatusLineShown(bool shown);

// While it lives, the calling thread holds SIGINT, SIGTERM, SIGHUP and
// SIGQUIT blocked: threads started meanwhile keep them blocked, and leave
// them to the thread that started them, which writes the notices.
class EndSignalsHeld {
 public:
  EndSignalsHeld();
  ~EndSignalsHeld();
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace morva
