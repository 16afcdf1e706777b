// The terminal console wires its parts together: the modes and the
// signal-safe restore (terminal_modes, terminal_restore), the keys
// (terminal_input), what each redraw writes (terminal_drawing) and when
// Update draws (redraw_policy), and the wait for a terminal of at least
// 80 x 25.
#include "terminal/terminal_console.h"

#include <algorithm>
#include <string>

#include "terminal/terminal_sequences.h"
#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

// Where neither the terminal nor the window size gives the cell's pixels.
constexpr CellPixels kUsualCell = {10, 20};

}  // namespace

TerminalConsole::TerminalConsole(int input_fd, int output_fd, const GraphicsChoice& graphics,
                                 const Clock& clock, int keys_fd)
    : clock_(clock),
      modes_(input_fd, output_fd),
      // A resize or a continue woke the wait for a key: the flags decide
      // how much is drawn again.
      input_(keys_fd < 0 ? input_fd : keys_fd, modes_, [this](const char* routine) {
        EnsureSize(routine);
        Render(false);
      }) {
  modes_.Enter();
  // Asked in the terminal's new mode and before the start screen, so the
  // replies are neither echoed nor taken for typed answers. Should this
  // throw, the modes give the terminal back.
  const bool may_show_pictures =
      graphics.detect || graphics.display.picture != PictureProtocol::kNone;
  TerminalAnswer answer;
  if (may_show_pictures) {
    answer = input_.AskTerminal(clock_);
    const winsize size = modes_.WindowSize();
    answered_cell_ = AnsweredCellSize(answer, size.ws_col, size.ws_row);
  }
  const PictureProtocol detected =
      graphics.detect ? DetectPictureProtocol(answer) : PictureProtocol::kNone;
  painter_ = std::make_unique<ViewportPainter>(ChoosePreviewDisplay(graphics, detected));
  modes_.Restore().SetPictureErase(painter_->EraseImage());
}

TerminalConsole::~TerminalConsole() {
  modes_.Leave(drawing_.PictureShown() ? painter_->EraseImage() : std::string_view());
  // What the screen last said (an error report, say) stays readable on the
  // main screen; a program that ends on a cleared screen leaves nothing.
  // On a terminal too small for the screen, whose rows were never shown,
  // only the rows written since the size message are (they would wrap
  // into a jumble of the 80-column screen).
  const auto said = [this](int row) {
    return screen_.RowText(row).find_first_not_of(' ') != std::string::npos &&
           (!unshown_rows_ ||
            screen_.RowText(row) != (*unshown_rows_)[static_cast<size_t>(row - 1)]);
  };
  int last = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (said(row)) last = row;
  }
  std::string text;
  for (int row = 1; row <= last; ++row) {
    if (unshown_rows_ && !said(row)) continue;
    std::string line = SjisToUtf8(screen_.RowText(row));
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  modes_.Write(text);
}

void TerminalConsole::HandOver() {
  Render(true);
  drawing_.HandedOver();
  // A cleared screen is handed over in the terminal's own colours, those
  // the command writes in, so its words show without a band around them.
  const CursorPosition cursor = screen_.Cursor();
  modes_.HandOver(drawing_.ScreenIsClear(screen_, plane_), std::min(cursor.row, kScreenRows),
                  std::min(cursor.column, kScreenColumns));
}

void TerminalConsole::TakeBack() {
  modes_.TakeBack();
  drawing_.TakenBack();
}

// The window size in pixels follows a change of font; the answer at the
// start is for terminals that leave it out.
CellPixels TerminalConsole::CellSize() const {
  const winsize size = modes_.WindowSize();
  if (size.ws_col > 0 && size.ws_row > 0) {
    const CellPixels cell = {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
    if (cell.width > 0 && cell.height > 0) return cell;
  }
  return answered_cell_.width > 0 ? answered_cell_ : kUsualCell;
}

void TerminalConsole::ClearScreen() {
  shown_.ClearScreen();
  drawing_.ScreenCleared(plane_);
}

void TerminalConsole::MoveCursor(int row, int column) { shown_.MoveCursor(row, column); }

void TerminalConsole::SetTextColor(int color) { shown_.SetTextColor(color); }

void TerminalConsole::PrintText(std::string_view sjis) { shown_.PrintText(sjis); }

void TerminalConsole::PrintLine(std::string_view sjis) { shown_.PrintLine(sjis); }

void TerminalConsole::Render(bool full) {
  TerminalRestore& restore = modes_.Restore();
  if (restore.RedrawPending()) {
    restore.ClearRedraw();
    full = true;
  }
  bool resized = false;
  if (restore.Resized() && modes_.SizeFits()) {
    restore.ClearResized();
    resized = true;
  }
  if (!full && !resized && drawing_.UpToDate(screen_, plane_, reading_line_)) return;
  if (!modes_.SizeFits()) return;
  const TerminalDrawing::Bytes bytes =
      drawing_.Draw(screen_, plane_, *painter_, {full, resized, reading_line_}, CellSize());
  // Each part reaches the terminal whole before the next is written.
  modes_.Write(bytes.text);
  modes_.Write(bytes.picture);
  redraw_policy_.Drawn();
}

void TerminalConsole::Update(bool final) {
  const bool changed = drawing_.Changed(screen_, plane_) || modes_.Restore().RedrawPending();
  if (redraw_policy_.ShouldDraw(final, changed)) Render(false);
}

// Below 80 x 25 the screen cannot be shown: say so and wait for a larger
// terminal, or end on q.
void TerminalConsole::EnsureSize(const char* routine) {
  if (modes_.SizeFits()) return;
  TerminalRestore& restore = modes_.Restore();
  for (;;) {
    const winsize size = modes_.WindowSize();
    std::string message = std::string(kHideCursor) + kResetStyle + kEraseScreen + kCursorHome;
    message += "morva needs a terminal of at least 80 x 25 characters; this one has " +
               std::to_string(size.ws_col) + " x " + std::to_string(size.ws_row) +
               ".\r\nEnlarge it to go on, or press q to quit.";
    modes_.Write(message);
    if (!unshown_rows_) {
      unshown_rows_.emplace();
      for (int row = 1; row <= kScreenRows; ++row) {
        (*unshown_rows_)[static_cast<size_t>(row - 1)] = screen_.RowText(row);
      }
    }
    while (!restore.Resized()) {
      input_.ReadMore(-1, routine);
      // Keys typed at this message are no answers.
      if (input_.DropKeysSeeingQuit()) {
        RaiseError(kDeviceUnavailable, routine, "the terminal is smaller than 80 x 25 characters");
      }
    }
    restore.ClearResized();
    if (modes_.SizeFits()) {
      drawing_.Forget();
      unshown_rows_.reset();
      return;
    }
  }
}

FileName TerminalConsole::ReadTypedLine() {
  EnsureSize("ReadLine");
  reading_line_ = true;
  FileName line = input_.ReadLine(screen_, [this] { Render(false); });
  reading_line_ = false;
  Render(false);
  return line;
}

std::string TerminalConsole::PollKey() {
  EnsureSize("PollKey");
  Render(false);
  return input_.NextKey(false, "PollKey");
}

std::string TerminalConsole::WaitKey() {
  EnsureSize("WaitKey");
  Render(false);
  return input_.NextKey(true, "WaitKey");
}

}  // namespace morva
