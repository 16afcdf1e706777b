// A redraw: the symbols painted again when the plane changed, a picture
// erased where none belongs, the frame composed and written as the
// difference to the one shown.
#include "terminal_drawing.h"

#include <algorithm>
#include <utility>

#include "terminal_sequences.h"
#include "viewport_geometry.h"

namespace morva {

bool TerminalDrawing::UpToDate(const TextScreen& screen, const GraphicsPlane& plane,
                               bool show_cursor) const {
  return shown_valid_ && !Changed(screen, plane) && show_cursor == cursor_shown_ &&
         (!show_cursor || screen.Cursor() == drawn_cursor_);
}

std::string TerminalDrawing::Draw(const TextScreen& screen, const GraphicsPlane& plane,
                                  ViewportPainter& painter, Redraw how, CellPixels cell) {
  bool full = how.full;
  if (how.resized) {
    if (foreign_screen_ && !full) {
      shown_ = handed_over_frame_;  // draw again what changed since, keep the rest
    } else {
      full = true;
    }
  }
  const bool plane_drawn = plane.Generation() != cleared_plane_generation_;
  const GraphicsMode mode = plane_drawn ? painter.Mode() : GraphicsMode::kNone;
  const bool plane_changed = plane.Generation() != painted_plane_generation_;
  std::string out = kHideCursor;
  if (full || !shown_valid_) {
    out += kResetStyle;
    out += kEraseScreen;
    shown_valid_ = false;
  }
  if (mode == GraphicsMode::kSymbols && plane_changed) {
    painter.PaintSymbols(plane, symbols_);
    painted_plane_generation_ = plane.Generation();
  }
  if (image_shown_ && mode != GraphicsMode::kImage) {
    out += painter.EraseImage();
    image_shown_ = false;
  }
  ShownFrame frame = ComposeFrame(screen, mode, &symbols_);
  if (mode == GraphicsMode::kImage && (plane_changed || !shown_valid_ || !image_shown_)) {
    out += painter.EraseImage();
    AppendCursorMove(out, 1, kViewportFirstColumn);
    out += painter.PaintImage(plane, cell.width, cell.height);
    painted_plane_generation_ = plane.Generation();
    image_shown_ = true;
    // Text standing in the viewport goes on top of the new picture.
    for (int row = 1; row <= kViewportRows; ++row) {
      for (int column = kViewportFirstColumn; column <= kScreenColumns; ++column) {
        shown_[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))].glyph = "\x01";
      }
    }
  }
  out += RenderFrame(shown_valid_ ? &shown_ : nullptr, frame);
  shown_ = std::move(frame);
  shown_valid_ = true;
  if (how.show_cursor) {
    const CursorPosition cursor = screen.Cursor();
    AppendCursorMove(out, cursor.row, std::min(cursor.column, kScreenColumns));
    out += kShowCursor;
  }
  cursor_shown_ = how.show_cursor;
  drawn_cursor_ = screen.Cursor();
  drawn_text_generation_ = screen.Generation();
  drawn_plane_generation_ = plane.Generation();
  return out;
}

bool TerminalDrawing::ScreenIsClear(const TextScreen& screen, const GraphicsPlane& plane) const {
  if (plane.Generation() != cleared_plane_generation_) return false;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!IsClearCell(screen.Cell(row, column))) return false;
    }
  }
  return true;
}

void TerminalDrawing::ScreenCleared(const GraphicsPlane& plane) {
  if (foreign_screen_) {
    foreign_screen_ = false;
    shown_valid_ = false;  // the command's cells go with the next redraw,
    image_shown_ = true;   // and so does a kitty picture it left
  }
  cleared_plane_generation_ = plane.Generation();
}

void TerminalDrawing::HandedOver() { handed_over_frame_ = shown_; }

void TerminalDrawing::TakenBack() {
  cursor_shown_ = false;
  foreign_screen_ = true;
}

}  // namespace morva
