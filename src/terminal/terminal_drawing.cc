// A redraw: the symbols painted again when the plane changed, a picture
// made only when it would differ from the one shown, a picture erased
// where none belongs, the frame composed and written as the difference to
// the one shown, before the picture.
#include "terminal/terminal_drawing.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "plane/viewport_geometry.h"
#include "terminal/terminal_sequences.h"

namespace morva {

bool TerminalDrawing::UpToDate(const TextScreen& screen, const GraphicsPlane& plane,
                               bool show_cursor) const {
  return shown_valid_ && !Changed(screen, plane) && show_cursor == cursor_shown_ &&
         (!show_cursor || screen.Cursor() == drawn_cursor_);
}

TerminalDrawing::Bytes TerminalDrawing::Draw(const TextScreen& screen, const GraphicsPlane& plane,
                                             ViewportPainter& painter, Redraw how,
                                             CellPixels cell) {
  bool full = how.full;
  if (how.resized) {
    if (foreign_screen_ && !full) {
      shown_ = handed_over_frame_;  // draw again what changed since, keep the rest
    } else {
      full = true;
    }
  }
  bool erase = full || !shown_valid_;
  const bool plane_drawn = plane.Generation() != cleared_plane_generation_;
  GraphicsMode mode = GraphicsMode::kNone;
  if (plane_drawn) {
    mode =
        painter.Picture() != PictureProtocol::kNone ? GraphicsMode::kImage : GraphicsMode::kSymbols;
  }
  bool plane_changed = plane.Generation() != painted_plane_generation_;
  // The picture first: where it cannot be made, symbols stand in for it.
  std::optional<std::string> image;
  ShownFrame frame;
  if (mode == GraphicsMode::kImage) {
    frame = ComposeFrame(screen, mode, nullptr, text_colours_);
    const int side = ViewportPictureCells(cell.width, cell.height).side;
    if (!NeedsPicture(frame, plane, side, erase, plane_changed)) {
      painted_plane_generation_ = plane.Generation();
    } else {
      image = painter.PaintImage(plane, side);
      if (image) {
        KeepPictured(plane, side);
      } else {
        mode = GraphicsMode::kSymbols;
        plane_changed = true;
      }
    }
  }
  if (mode == GraphicsMode::kSymbols && plane_changed) {
    painter.PaintSymbols(plane, symbols_);
    painted_plane_generation_ = plane.Generation();
  }
  if (mode != GraphicsMode::kImage) frame = ComposeFrame(screen, mode, &symbols_, text_colours_);
  // A picture that only the screen's erase removes goes with it.
  const std::string_view erase_image = painter.EraseImage();
  if (image_shown_ && mode != GraphicsMode::kImage && erase_image.empty()) erase = true;

  Bytes out;
  out.text = kHideCursor;
  if (erase) {
    out.text += kResetStyle;
    out.text += kEraseScreen;
    shown_valid_ = false;
    if (erase_image.empty()) image_shown_ = false;
  }
  if (image_shown_ && mode != GraphicsMode::kImage) {
    out.text += erase_image;
    image_shown_ = false;
  }
  out.text += RenderFrame(shown_valid_ ? &shown_ : nullptr, frame);
  if (image) {
    if (image_shown_) out.picture += erase_image;
    AppendCursorMove(out.picture, 1, kViewportFirstColumn);
    out.picture += *image;
    painted_plane_generation_ = plane.Generation();
    image_shown_ = true;
    // Text standing in the viewport goes on top of the new picture.
    ShownFrame under = frame;
    for (int row = 1; row <= kViewportRows; ++row) {
      for (int column = kViewportFirstColumn; column <= kScreenColumns; ++column) {
        ShownCell& shown = under[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
        if (!shown.image) shown.glyph = "\x01";
      }
    }
    out.picture += RenderFrame(&under, frame);
  }
  shown_ = std::move(frame);
  shown_valid_ = true;
  if (how.show_cursor) {
    const CursorPosition cursor = screen.Cursor();
    AppendCursorMove(out.picture, cursor.row, std::min(cursor.column, kScreenColumns));
    out.picture += kShowCursor;
  }
  cursor_shown_ = how.show_cursor;
  drawn_cursor_ = screen.Cursor();
  drawn_text_generation_ = screen.Generation();
  drawn_plane_generation_ = plane.Generation();
  return out;
}

// A picture goes out when none stands on the screen, when a cell of it
// was uncovered (text over a picture takes the picture's pixels away), or
// when it would differ from the one shown: another size, other dots.
bool TerminalDrawing::NeedsPicture(const ShownFrame& frame, const GraphicsPlane& plane, int side,
                                   bool erase, bool plane_changed) const {
  if (erase || !image_shown_ || side != pictured_side_) return true;
  for (size_t i = 0; i < frame.size(); ++i) {
    if (frame[i].image && !shown_[i].image) return true;
  }
  if (!plane_changed) return false;
  for (int y = 0; y < kViewportDots; ++y) {
    const uint8_t* row = plane.Dots() + y * GraphicsPlane::kWidth + kViewportLeftDot;
    if (!std::equal(row, row + kViewportDots,
                    pictured_dots_.begin() + static_cast<ptrdiff_t>(y * kViewportDots))) {
      return true;
    }
  }
  return false;
}

void TerminalDrawing::KeepPictured(const GraphicsPlane& plane, int side) {
  pictured_side_ = side;
  pictured_dots_.resize(static_cast<size_t>(kViewportDots * kViewportDots));
  for (int y = 0; y < kViewportDots; ++y) {
    const uint8_t* row = plane.Dots() + y * GraphicsPlane::kWidth + kViewportLeftDot;
    std::copy(row, row + kViewportDots,
              pictured_dots_.begin() + static_cast<ptrdiff_t>(y * kViewportDots));
  }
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
