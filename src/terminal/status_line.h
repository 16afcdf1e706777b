// One status line at the foot of a terminal's output, redrawn in place:
// the batch mode's progress. It is erased before any other message.
#pragma once

#include <ostream>
#include <string_view>

namespace morva {

class StatusLine {
 public:
  virtual ~StatusLine() = default;
  // Shows `utf8` (one short line) in place of the line shown before.
  virtual void Show(std::string_view utf8) = 0;
  // Erases the line shown, if any.
  virtual void Erase() = 0;
};

// On a terminal's stream: a carriage return, the text, and an erase to the
// end of the line; an interrupt erases it too before its notices.
class TerminalStatusLine final : public StatusLine {
 public:
  explicit TerminalStatusLine(std::ostream& out) : out_(out) {}
  ~TerminalStatusLine() override { Erase(); }
  TerminalStatusLine(const TerminalStatusLine&) = delete;
  TerminalStatusLine& operator=(const TerminalStatusLine&) = delete;
  void Show(std::string_view utf8) override;
  void Erase() override;

 private:
  std::ostream& out_;
  bool shown_ = false;
};

}  // namespace morva
