// The console on a real UTF-8 terminal: the text screen and the preview
// drawn with ANSI escape sequences on the alternate screen, keys read in
// non-canonical mode. The terminal is put back as it was on every way out:
// destruction (also while an exception unwinds), SIGINT, SIGTERM, SIGHUP
// and SIGQUIT; Ctrl-Z hands it back until the program is continued. An
// outside command borrows it on the alternate screen, so what the command
// prints stays in view under the boxes drawn after it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "clock.h"
#include "console.h"
#include "graphics_choice.h"
#include "graphics_plane.h"
#include "name_spellings.h"
#include "redraw_policy.h"
#include "terminal_drawing.h"
#include "terminal_graphics.h"
#include "terminal_input.h"
#include "terminal_modes.h"
#include "terminal_replies.h"
#include "text_screen.h"

namespace morva {

class TerminalConsole final : public Console {
 public:
  // Takes over the terminal on these descriptors (both must be the tty) and
  // shows the preview as `graphics` chooses; detecting, it first asks the
  // terminal what it can show. `clock` paces the redraws.
  TerminalConsole(int input_fd, int output_fd, const GraphicsChoice& graphics = GraphicsChoice{},
                  const Clock& clock = TheSteadyClock());
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void ClearScreen() override;
  void MoveCursor(int row, int column) override;
  void SetTextColor(int color) override;
  void PrintText(std::string_view sjis) override;
  void PrintLine(std::string_view sjis) override;
  // Smaller than 80 x 25, the reads below wait for a larger terminal; q
  // there ends the program with error 68 (device unavailable).
  std::string ReadLine() override;
  std::string PollKey() override;
  std::string WaitKey() override;
  GraphicsPlane& Plane() override { return plane_; }
  void Update(bool final) override;

  // Lends the terminal to an outside command on the screen the user sees:
  // the screen shown as it stands, the cursor visible at its place, input
  // and echo in the terminal's own mode. TakeBack takes it again without a
  // redraw: what the command wrote stays, and only the cells the stages
  // change afterwards are drawn over it, until the next ClearScreen.
  void HandOver();
  void TakeBack();
  // Each line read is recorded there as typed, when given.
  void SetSpellings(NameSpellings* spellings) { spellings_ = spellings; }

 private:
  CellPixels CellSize() const;
  void Render(bool full);
  void EnsureSize(const char* routine);

  const Clock& clock_;
  TerminalModes modes_;
  TerminalInput input_;
  TextScreen screen_;
  GraphicsPlane plane_;
  TerminalDrawing drawing_{plane_};
  RedrawPolicy redraw_policy_{clock_};
  std::unique_ptr<ViewportPainter> painter_;
  CellPixels answered_cell_;  // from the terminal's answer at the start
  bool reading_line_ = false;
  NameSpellings* spellings_ = nullptr;
};

}  // namespace morva
