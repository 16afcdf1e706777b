// The viewport painter: sixel or kitty images through libchafa, which knows
// the terminals and their sequences; symbols painted from the plane's eight
// colours everywhere else (chafa's symbols average a cell, and one-dot lines
// would fade into the white page).
#include "terminal_graphics.h"

#include <chafa.h>

#include <cstdint>
#include <vector>

#include "palette.h"
#include "symbol_painter.h"
#include "terminal_sequences.h"
#include "viewport_geometry.h"

namespace morva {
namespace {

// RGBA of the viewport dots.
std::vector<uint8_t> ViewportPixels(const GraphicsPlane& plane) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kViewportDots * kViewportDots * 4));
  size_t i = 0;
  for (int y = 0; y < kViewportDots; ++y) {
    for (int x = kViewportLeftDot; x < kViewportLeftDot + kViewportDots; ++x) {
      const Rgb rgb = PaletteColor(plane.Dot(x, y));
      pixels[i++] = rgb.r;
      pixels[i++] = rgb.g;
      pixels[i++] = rgb.b;
      pixels[i++] = 255;
    }
  }
  return pixels;
}

ChafaTermInfo* DetectTerminal() {
  gchar** environment = g_get_environ();
  ChafaTermInfo* term = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  g_strfreev(environment);
  return term;
}

}  // namespace

PictureSupport DatabasePictureSupport() {
  ChafaTermInfo* term = DetectTerminal();
  PictureSupport support;
  support.kitty = chafa_term_info_have_seq(term, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
  support.sixel = chafa_term_info_have_seq(term, CHAFA_TERM_SEQ_BEGIN_SIXELS);
  chafa_term_info_unref(term);
  return support;
}

struct ViewportPainter::Chafa {
  ChafaTermInfo* term = nullptr;
};

ViewportPainter::ViewportPainter(const PreviewDisplay& display)
    : chafa_(new Chafa), symbol_style_(display.symbol_style.value_or(SymbolStyle::kBraille)) {
  // The viewport is small: one thread paints it, more threads only add
  // waiting.
  chafa_set_n_threads(1);
  chafa_->term = DetectTerminal();
  if (display.picture == PictureProtocol::kNone) return;
  // The terminal answered for itself or the user chose: sequences the
  // database lacks for it come from chafa's standard set.
  ChafaTermInfo* standard = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  chafa_term_info_supplement(chafa_->term, standard);
  chafa_term_info_unref(standard);
  mode_ = GraphicsMode::kImage;
  kitty_ = display.picture == PictureProtocol::kKitty;
}

ViewportPainter::ViewportPainter(bool allow_images)
    : ViewportPainter(allow_images ? ChoosePreviewDisplay({}, DatabasePictureSupport(), {})
                                   : PreviewDisplay{}) {}

ViewportPainter::~ViewportPainter() {
  chafa_term_info_unref(chafa_->term);
  delete chafa_;
}

void ViewportPainter::PaintSymbols(const GraphicsPlane& plane, ViewportSymbols& cells) {
  PaintViewportSymbols(plane, symbol_style_, cells);
}

std::string ViewportPainter::PaintImage(const GraphicsPlane& plane, int cell_width,
                                        int cell_height) {
  const ViewportPicture cells = ViewportPictureCells(cell_width, cell_height);
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, cells.columns, cells.rows);
  chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
  chafa_canvas_config_set_pixel_mode(config,
                                     kitty_ ? CHAFA_PIXEL_MODE_KITTY : CHAFA_PIXEL_MODE_SIXELS);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  const std::vector<uint8_t> pixels = ViewportPixels(plane);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), kViewportDots,
                               kViewportDots, kViewportDots * 4);
  GString* printed = chafa_canvas_print(canvas, chafa_->term);
  std::string image(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return image;
}

std::string ViewportPainter::EraseImage() const { return kitty_ ? kKittyEraseImages : ""; }

}  // namespace morva
