// The console on a real UTF-8 terminal: the text screen and the preview
// drawn with ANSI escape sequences on the alternate screen, keys read in
// non-canonical mode. The terminal is put back as it was on every way out:
// destruction (also while an exception unwinds), SIGINT, SIGTERM, SIGHUP
// and SIGQUIT; Ctrl-Z hands it back until the program is continued. An
// outside command borrows it on the alternate screen, so what the command
// prints stays in view under the boxes drawn after it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics_plane.h"
#include "platform/screen_model.h"
#include "platform/text_screen.h"
#include "terminal/graphics_choice.h"
#include "terminal/redraw_policy.h"
#include "terminal/terminal_drawing.h"
#include "terminal/terminal_graphics.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_modes.h"
#include "terminal/terminal_replies.h"

namespace morva {

class TerminalConsole final : public Console {
 public:
  // Takes over the terminal on these descriptors (both must be the tty) and
  // shows the preview as `graphics` chooses; detecting, it first asks the
  // terminal what it can show. `clock` paces the redraws. The keys and the
  // terminal's replies are read from `keys_fd` when given, else from
  // `input_fd` (the fuzz target hands them in through a pipe, whose end
  // ends the input where a terminal would wait).
  TerminalConsole(int input_fd, int output_fd, const GraphicsChoice& graphics = GraphicsChoice{},
                  const Clock& clock = TheSteadyClock(), int keys_fd = -1);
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
  FileName ReadTypedLine() override;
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

  // The text in the terminal's own colours from now on (NO_COLOR).
  void UseTerminalTextColours() { drawing_.SetTextColours(TextColours::kTerminal); }

 private:
  CellPixels CellSize() const;
  void Render(bool full);
  void EnsureSize(const char* routine);

  const Clock& clock_;
  TerminalModes modes_;
  TerminalInput input_;
  ScreenModel shown_;
  // The model's two parts, as the drawing and the line input take them.
  TextScreen& screen_ = shown_.text;
  GraphicsPlane& plane_ = shown_.plane;
  TerminalDrawing drawing_{plane_};
  RedrawPolicy redraw_policy_{clock_};
  std::unique_ptr<ViewportPainter> painter_;
  CellPixels answered_cell_;  // from the terminal's answer at the start
  // While the terminal is too small: the rows as they stood when the size
  // message replaced them.
  std::optional<std::array<std::string, kScreenRows>> unshown_rows_;
  bool reading_line_ = false;
};

}  // namespace morva
