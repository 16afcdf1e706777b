// Shows the preview viewport of the graphics plane on a terminal: as a
// sixel or kitty picture made from the plane's eight colour numbers where
// the terminal shows one of them, otherwise as Unicode symbols in the
// plane's colours.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics_plane.h"
#include "terminal/graphics_choice.h"
#include "terminal/symbol_style.h"
#include "terminal/terminal_renderer.h"
#include "terminal/terminal_replies.h"

namespace morva {

// The first protocol of the table that the terminal's `answer` or chafa's
// terminal database (from TERM and friends) names; kNone when neither
// names one. An empty answer asks the database alone.
PictureProtocol DetectPictureProtocol(const TerminalAnswer& answer);

class ViewportPainter {
 public:
  explicit ViewportPainter(const PreviewDisplay& display)
      : protocol_(ProtocolRow(display.picture)), symbol_style_(display.symbol_style) {}
  // Detects from the database alone; `allow_images` false always paints
  // symbols.
  explicit ViewportPainter(bool allow_images);

  // The protocol of the pictures; kNone: symbols.
  PictureProtocol Picture() const {
    return protocol_ != nullptr && !failed_ ? protocol_->protocol : PictureProtocol::kNone;
  }
  // The characters of the symbol cells.
  void SetSymbolStyle(SymbolStyle style) { symbol_style_ = style; }
  // The viewport as 50 x 25 symbol cells.
  void PaintSymbols(const GraphicsPlane& plane, ViewportSymbols& cells) const;
  // The viewport as a picture of `side` x `side` pixels for the terminal,
  // drawn at the cursor. None when the picture cannot be made: the painter
  // then paints symbols from then on.
  std::optional<std::string> PaintImage(const GraphicsPlane& plane, int side);
  // What removes a picture shown before, also after a picture failed;
  // empty where the screen's erase does.
  std::string_view EraseImage() const;

 private:
  const PictureProtocolRow* protocol_ = nullptr;  // none: symbols
  bool failed_ = false;
  SymbolStyle symbol_style_ = SymbolStyle::kBraille;
};

}  // namespace morva
