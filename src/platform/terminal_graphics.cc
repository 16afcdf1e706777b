// The viewport painter over libchafa. The plane's eight colours go in as
// pure RGB; in symbol mode chafa's 8-colour canvas hands back the ANSI pens
// directly, so the preview uses the same hues as the text.
#include "platform/terminal_graphics.h"

#include <chafa.h>

#include <algorithm>

#include <cstdint>
#include <vector>

namespace morva {
namespace {

// The viewport is dots 240..639 across and all 400 rows down.
constexpr int kViewportLeftDot = 240;
constexpr int kViewportDots = 400;

// RGBA of the viewport dots.
std::vector<uint8_t> ViewportPixels(const GraphicsPlane& plane) {
  // Indexed by the plane's colour bits, blue 1, green 2, red 4: colour 6 is red and green, so
  // yellow.
  static constexpr uint8_t kRgb[8][3] = {{0, 0, 0},     {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                         {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
  std::vector<uint8_t> pixels(static_cast<size_t>(kViewportDots * kViewportDots * 4));
  size_t i = 0;
  for (int y = 0; y < kViewportDots; ++y) {
    for (int x = kViewportLeftDot; x < kViewportLeftDot + kViewportDots; ++x) {
      // The mask keeps the index inside the eight entries whatever the dot holds.
      const uint8_t* rgb = kRgb[plane.Dot(x, y) & 7];
      pixels[i++] = rgb[0];
      pixels[i++] = rgb[1];
      pixels[i++] = rgb[2];
      pixels[i++] = 255;
    }
  }
  return pixels;
}

}  // namespace

// The chafa objects that live as long as the painter, each released once in its destructor. The
// symbol canvas is reused by every PaintSymbols call; PaintImage builds a canvas of its own.
struct ViewportPainter::Chafa {
  ChafaTermInfo* term = nullptr;
  ChafaSymbolMap* symbols = nullptr;
  ChafaCanvasConfig* symbol_config = nullptr;
  ChafaCanvas* symbol_canvas = nullptr;
};

// Picks the output from what chafa detects in the environment. The symbol canvas is set up even
// when images are chosen, so PaintSymbols works in either mode.
ViewportPainter::ViewportPainter(bool allow_images) : chafa_(new Chafa) {
  gchar** environment = g_get_environ();
  chafa_->term = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  g_strfreev(environment);
  if (allow_images) {
    // Kitty is asked for first, so a terminal that knows both protocols gets it. PaintImage and
    // EraseImage both go by kitty_, which keeps drawing and erasing in the same protocol.
    if (chafa_term_info_have_seq(chafa_->term, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
      mode_ = GraphicsMode::kImage;
      kitty_ = true;
    } else if (chafa_term_info_have_seq(chafa_->term, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
      mode_ = GraphicsMode::kImage;
    }
  }

  chafa_->symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(chafa_->symbols, static_cast<ChafaSymbolTags>(
                                                    CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_BLOCK |
                                                    CHAFA_SYMBOL_TAG_BORDER));
  // Must follow the adding, as it takes wide symbols out of what was added; one would cover two
  // terminal cells and shift the rest of its row.
  chafa_symbol_map_remove_by_tags(chafa_->symbols, CHAFA_SYMBOL_TAG_WIDE);
  chafa_->symbol_config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(chafa_->symbol_config, kViewportColumns, kScreenRows);
  chafa_canvas_config_set_canvas_mode(chafa_->symbol_config, CHAFA_CANVAS_MODE_INDEXED_8);
  chafa_canvas_config_set_symbol_map(chafa_->symbol_config, chafa_->symbols);
  chafa_->symbol_canvas = chafa_canvas_new(chafa_->symbol_config);
}

ViewportPainter::~ViewportPainter() {
  chafa_canvas_unref(chafa_->symbol_canvas);
  chafa_canvas_config_unref(chafa_->symbol_config);
  chafa_symbol_map_unref(chafa_->symbols);
  chafa_term_info_unref(chafa_->term);
  delete chafa_;
}

// Scales the 400 x 400 dots onto the character grid and fills `cells` row by row, the cell at
// column x of row y going to y * kViewportColumns + x.
void ViewportPainter::PaintSymbols(const GraphicsPlane& plane, ViewportSymbols& cells) {
  const std::vector<uint8_t> pixels = ViewportPixels(plane);
  chafa_canvas_draw_all_pixels(chafa_->symbol_canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(),
                               kViewportDots, kViewportDots, kViewportDots * 4);
  for (int y = 0; y < kScreenRows; ++y) {
    for (int x = 0; x < kViewportColumns; ++x) {
      SymbolCell& cell = cells[static_cast<size_t>(y * kViewportColumns + x)];
      gchar utf8[8];
      // The call writes no terminating NUL, so the glyph takes its length from the result.
      const gint length = g_unichar_to_utf8(chafa_canvas_get_char_at(chafa_->symbol_canvas, x, y), utf8);
      cell.glyph.assign(utf8, static_cast<size_t>(length));
      gint fg = 0;
      gint bg = 0;
      chafa_canvas_get_raw_colors_at(chafa_->symbol_canvas, x, y, &fg, &bg);
      // A negative pen means transparent and becomes black. The others are ANSI pens, whose bits
      // run the other way from the plane's: pen 1 is red, while plane colour 1 is blue.
      cell.fg = static_cast<uint8_t>(fg < 0 ? 0 : fg & 7);
      cell.bg = static_cast<uint8_t>(bg < 0 ? 0 : bg & 7);
    }
  }
}

// Returns the escape sequence that draws the viewport, without sending it. Both cell sizes are in
// pixels and must be positive, as the width is a divisor. The canvas is made anew on each call
// because its geometry depends on them.
std::string ViewportPainter::PaintImage(const GraphicsPlane& plane, int cell_width, int cell_height) {
  // One row short of the screen, so a terminal that moves the cursor below
  // an image never scrolls; square in pixels.
  const int rows = kScreenRows - 1;
  const int side = rows * cell_height;
  // Rounded up to whole cells and capped at the viewport's width. With 24 rows of 8 x 16 cells the
  // side is 384 pixels, giving 48 columns.
  const int columns = std::min(kViewportColumns, (side + cell_width - 1) / cell_width);
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
  chafa_canvas_config_set_pixel_mode(config, kitty_ ? CHAFA_PIXEL_MODE_KITTY : CHAFA_PIXEL_MODE_SIXELS);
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

// Kitty images lie apart from the text and need a delete command; for sixels there is none to
// send, so the result is empty.
std::string ViewportPainter::EraseImage() const { return kitty_ ? "\x1b_Ga=d\x1b\\" : ""; }

}  // namespace morva
