// The viewport painter. Pictures come from the protocol table's encoders,
// which write the plane's colour numbers as they are; libchafa only
// contributes its database of terminals, for the terminals that answer
// late or not at all. Symbols are painted from the plane's eight colours
// (chafa's symbols average a cell, and one-dot lines would fade into the
// white page).
#include "terminal/terminal_graphics.h"

#include <chafa.h>

#include <new>

#include "terminal/symbol_painter.h"
#include "terminal/viewport_pixels.h"
#include "text/error.h"

namespace morva {

PictureProtocol DetectPictureProtocol(const TerminalAnswer& answer) {
  gchar** environment = g_get_environ();
  ChafaTermInfo* term = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  g_strfreev(environment);
  PictureProtocol found = PictureProtocol::kNone;
  for (const PictureProtocolRow& row : PictureProtocols()) {
    if (answer.*row.said ||
        chafa_term_info_have_seq(term, static_cast<ChafaTermSeq>(row.database_sequence))) {
      found = row.protocol;
      break;
    }
  }
  chafa_term_info_unref(term);
  return found;
}

ViewportPainter::ViewportPainter(bool allow_images)
    : protocol_(allow_images ? ProtocolRow(DetectPictureProtocol({})) : nullptr) {}

void ViewportPainter::PaintSymbols(const GraphicsPlane& plane, ViewportSymbols& cells) const {
  PaintViewportSymbols(plane, symbol_style_, cells);
}

std::optional<std::string> ViewportPainter::PaintImage(const GraphicsPlane& plane, int side) {
  if (Picture() == PictureProtocol::kNone) return std::nullopt;
  try {
    return protocol_->encode(ScaleViewport(plane, side));
  } catch (const std::bad_alloc&) {
  } catch (const MorvaError&) {
  }
  // Symbols from now on: they need no more memory than the screen.
  failed_ = true;
  return std::nullopt;
}

std::string_view ViewportPainter::EraseImage() const {
  return protocol_ == nullptr ? std::string_view() : protocol_->erase;
}

}  // namespace morva
