// Shows the preview viewport of the graphics plane on a terminal through
// libchafa: as a sixel or kitty image where the terminal has one of them,
// otherwise as Unicode symbols in the plane's colours.
#pragma once

#include <string>

#include "graphics_choice.h"
#include "graphics_plane.h"
#include "symbol_style.h"
#include "terminal_renderer.h"

namespace morva {

// The picture protocols chafa's terminal database gives the terminal that
// the environment (TERM and friends) describes.
PictureSupport DatabasePictureSupport();

class ViewportPainter {
 public:
  // Shows the viewport as `display` says; a picture protocol the database
  // does not give this terminal is written in its standard sequences.
  explicit ViewportPainter(const PreviewDisplay& display);
  // Picks the way of showing from the database alone; `allow_images` false
  // always paints symbols.
  explicit ViewportPainter(bool allow_images);
  ~ViewportPainter();
  ViewportPainter(const ViewportPainter&) = delete;
  ViewportPainter& operator=(const ViewportPainter&) = delete;

  GraphicsMode Mode() const { return mode_; }
  // The characters of the symbol cells: the display's choice, else Braille
  // patterns.
  void SetSymbolStyle(SymbolStyle style) { symbol_style_ = style; }
  // The viewport as 50 x 25 symbol cells.
  void PaintSymbols(const GraphicsPlane& plane, ViewportSymbols& cells);
  // The viewport as an image for the terminal, drawn at the cursor; the
  // terminal's cell size in pixels decides the image size.
  std::string PaintImage(const GraphicsPlane& plane, int cell_width, int cell_height);
  // Removes an image shown before (kitty keeps images apart from the text).
  std::string EraseImage() const;

 private:
  struct Chafa;
  Chafa* chafa_;
  GraphicsMode mode_ = GraphicsMode::kSymbols;
  bool kitty_ = false;
  SymbolStyle symbol_style_ = SymbolStyle::kBraille;
};

}  // namespace morva
