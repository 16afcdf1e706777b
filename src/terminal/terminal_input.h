// The keys the user types at the terminal: bytes read with poll(2), also
// woken by a resize or a continue; the replies to the start's questions
// told from keys, and late ones dropped; escape sequences assembled, a
// lone escape being the escape key after a short wait; lines read through
// the line editor and recorded as typed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/text_screen.h"
#include "terminal/terminal_modes.h"
#include "terminal/terminal_replies.h"

namespace morva {

class TerminalInput {
 public:
  // Reads the keys on `input_fd`; `terminal` is where the questions and
  // the bell go. `woken` runs when a resize or a continue ended a wait,
  // before any key is taken (the console redraws there), with the routine
  // that reads.
  TerminalInput(int input_fd, TerminalModes& terminal,
                std::function<void(const char* routine)> woken);

  // Asks the terminal what it can show and reads the replies until the
  // device attributes, which every terminal answers last, or a silence of
  // 100 ms. Keys typed meanwhile stay input.
  TerminalAnswer AskTerminal(const Clock& clock);
  // Waits up to timeout_ms (-1: for ever) for input or a wake; false when
  // nothing came. Error 62 when the terminal's input ends, 57 when it
  // cannot be read.
  bool ReadMore(int timeout_ms, const char* routine);
  // The next key; without `wait`, "" when none was typed.
  std::string NextKey(bool wait, const char* routine);
  // Drops the keys typed so far; true when q or Q was among them.
  bool DropKeysSeeingQuit();
  // A line typed at the screen's cursor, `show` called before each key;
  // refused keys ring the bell. The line in both spellings, each character
  // as the bytes typed for it.
  FileName ReadLine(TextScreen& screen, const std::function<void()>& show);

 private:
  std::optional<std::string> TakeKeyKeepingBytes(bool idle);

  int input_fd_;
  TerminalModes& terminal_;
  std::function<void(const char* routine)> woken_;
  std::string pending_;         // bytes read but not yet taken as keys
  std::string last_key_bytes_;  // the bytes of the key NextKey gave last
};

}  // namespace morva
