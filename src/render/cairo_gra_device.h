// A GraDevice that draws with cairo, and the characters with pango, as
// Ngraph's cairo output does: the same calls in the same order, so a page
// drawn at Ngraph's resolution matches Ngraph's picture.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "render/gra_device.h"

namespace morva {

class CairoGraDevice : public GraDevice {
 public:
  // Draws on `cairo` (not owned) at `dots_per_unit` device units per
  // 0.01 mm.
  CairoGraDevice(cairo_t* cairo, double dots_per_unit);
  ~CairoGraDevice() override;
  CairoGraDevice(const CairoGraDevice&) = delete;
  CairoGraDevice& operator=(const CairoGraDevice&) = delete;

  void Draw(char code, const int32_t* values, std::string_view text) override;
  // Strokes a path of "T" commands still open; before the page is written.
  void Flush();

 private:
  // Of values or differences of two, which an int may not hold.
  double X(double x) const { return x * dots_ + offset_x_; }
  double Y(double y) const { return y * dots_ + offset_y_; }
  double Length(double length) const { return length * dots_; }
  void RelativeMove(double x, double y);
  void DrawString(const std::string& text, int size, int space);

  cairo_t* cairo_;
  double dots_;
  PangoLayout* layout_ = nullptr;
  PangoFontDescription* font_ = nullptr;  // null until an "H" command
  std::string font_alias_;
  double offset_x_ = 0;
  double offset_y_ = 0;
  int line_to_count_ = 0;
  double font_size_ = 0;       // 0.01 mm
  double font_space_ = 0;      // 0.01 mm
  double font_direction_ = 0;  // degrees
  double font_sin_ = 0;
  double font_cos_ = 1;
};

// The font Ngraph chooses for a font name of its GRA form, as its shipped
// settings map them: family, bold, italic.
struct GraFont {
  std::string_view family;
  bool bold = false;
  bool italic = false;
};
GraFont GraFontFor(std::string_view alias);

}  // namespace morva
