// What each redraw of the terminal writes: only the cells that changed
// since the frame shown, the viewport's picture when what it shows
// changed, and the cursor where a line is read. It remembers what the
// terminal shows, also after an outside command wrote over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_plane.h"
#include "platform/text_screen.h"
#include "terminal/terminal_graphics.h"
#include "terminal/terminal_renderer.h"
#include "terminal/terminal_replies.h"

namespace morva {

class TerminalDrawing {
 public:
  explicit TerminalDrawing(const GraphicsPlane& plane)
      : cleared_plane_generation_(plane.Generation()) {}

  // How the next redraw goes.
  struct Redraw {
    bool full = false;         // every cell again, on an erased screen
    bool resized = false;      // the terminal may have moved what it showed
    bool show_cursor = false;  // a line is read: the cursor stands at the screen's
  };

  // The text's colours from the next redraw on.
  void SetTextColours(TextColours colours) { text_colours_ = colours; }

  // The screen or the plane changed since the last redraw.
  bool Changed(const TextScreen& screen, const GraphicsPlane& plane) const {
    return screen.Generation() != drawn_text_generation_ ||
           plane.Generation() != drawn_plane_generation_;
  }
  // Nothing new to show since the last redraw, the cursor included.
  bool UpToDate(const TextScreen& screen, const GraphicsPlane& plane, bool show_cursor) const;
  // The bytes that bring the terminal to the screen and plane, in two
  // parts written one after the other: the text cells (the erase and the
  // titles among them), then the picture with the text standing on it and
  // the cursor. Over a slow line the text thus arrives before the picture.
  struct Bytes {
    std::string text;
    std::string picture;
  };
  // `cell` is the terminal's cell in pixels, for a picture.
  Bytes Draw(const TextScreen& screen, const GraphicsPlane& plane, ViewportPainter& painter,
             Redraw how, CellPixels cell);
  // No text on the screen, and nothing drawn on the plane since it was
  // cleared.
  bool ScreenIsClear(const TextScreen& screen, const GraphicsPlane& plane) const;

  // The screen and the plane were cleared.
  void ScreenCleared(const GraphicsPlane& plane);
  // The terminal's cells are unknown: the next redraw draws them all.
  void Forget() { shown_valid_ = false; }
  // An outside command gets the terminal showing the last redraw, and has
  // written over it when it gives it back.
  void HandedOver();
  void TakenBack();
  // A picture may stand on the screen: it is erased before the terminal
  // is given back.
  bool PictureShown() const { return image_shown_; }

 private:
  ShownFrame shown_;
  TextColours text_colours_ = TextColours::kScreen;
  bool shown_valid_ = false;
  bool image_shown_ = false;
  ViewportSymbols symbols_;
  // The viewport dots and the size of the picture shown, so a redraw of
  // the same picture sends nothing.
  std::vector<uint8_t> pictured_dots_;
  int pictured_side_ = 0;
  uint64_t painted_plane_generation_ = UINT64_MAX;
  uint64_t cleared_plane_generation_;
  uint64_t drawn_text_generation_ = UINT64_MAX;
  uint64_t drawn_plane_generation_ = UINT64_MAX;
  bool cursor_shown_ = false;
  CursorPosition drawn_cursor_;
  // After a command the terminal shows cells the screen model never held;
  // `handed_over_frame_` is what was shown when the command started.
  bool foreign_screen_ = false;
  ShownFrame handed_over_frame_;

  bool NeedsPicture(const ShownFrame& frame, const GraphicsPlane& plane, int side, bool erase,
                    bool plane_changed) const;
  void KeepPictured(const GraphicsPlane& plane, int side);
};

}  // namespace morva
