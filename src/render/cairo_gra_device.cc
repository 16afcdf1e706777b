/*
 * Turns GRA commands into cairo paths and pango text on a context the caller owns. Commands must
 * arrive in file order, since window origin, line style, colour, font and current point carry over
 * from one to the next. Successive "T" commands grow one open path, which the next other command
 * strokes, or a last Flush by the caller. An "F" name takes effect at the next "H", which builds
 * the font that "S" then draws with.
 */
#include "render/cairo_gra_device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace morva {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Characters larger than this many dots are left out: the rasteriser would
// take minutes and gigabytes over one glyph far larger than any page.
constexpr double kLargestGlyphDots = 20000;

}  // namespace

// Splits the alias into a family prefix and a style: "HelveticaBoldOblique" leaves "BoldOblique",
// then "Oblique", and gives Liberation Sans, bold and italic. The returned family views a string
// literal, so it outlives the call.
GraFont GraFontFor(std::string_view alias) {
  // Ngraph's names of its GRA form, each a family and a style of the
  // generic fonts its settings file maps to these families.
  constexpr std::string_view kSerif = "Liberation Serif";
  constexpr std::string_view kSans = "Liberation Sans";
  constexpr std::string_view kMono = "Liberation Mono";
  struct Entry {
    std::string_view prefix;
    std::string_view family;
  };
  constexpr Entry kFamilies[] = {{"Times", kSerif},  {"Helvetica", kSans}, {"Courier", kMono},
                                 {"Symbol", kSerif}, {"Mincho", kSerif},   {"Gothic", kSans}};
  for (const Entry& entry : kFamilies) {
    if (!alias.starts_with(entry.prefix)) continue;
    const std::string_view style = alias.substr(entry.prefix.size());
    const bool bold = style.starts_with("Bold");
    const std::string_view slant = style.substr(bold ? 4 : 0);
    const bool italic = slant == "Italic" || slant == "Oblique";
    // A known family with an unknown style gets the plain sans font, not its own family:
    // "TimesRoman" ends here. No prefix begins another, so no later entry could match.
    if (!style.empty() && !bold && !italic) break;
    if (bold && !slant.empty() && !italic) break;
    return GraFont{entry.family, bold, italic};
  }
  return GraFont{kSans, false, false};
}

CairoGraDevice::CairoGraDevice(cairo_t* cairo, double dots_per_unit)
    : cairo_(cairo), dots_(dots_per_unit) {}

// Does not stroke an open "T" path; Flush has to come first.
CairoGraDevice::~CairoGraDevice() {
  if (layout_ != nullptr) g_object_unref(layout_);
  if (font_ != nullptr) pango_font_description_free(font_);
}

void CairoGraDevice::Flush() {
  if (line_to_count_ == 0) return;
  double x = 0;
  double y = 0;
  // Stroking clears the path and its current point, so the point is saved and set again for a
  // following "T", "N" or "S" to go on from.
  cairo_get_current_point(cairo_, &x, &y);
  cairo_stroke(cairo_);
  cairo_move_to(cairo_, x, y);
  line_to_count_ = 0;
}

void CairoGraDevice::RelativeMove(double x, double y) {
  // A relative move without a current point would put the cairo context into an error state that
  // stops all later drawing.
  if (cairo_has_current_point(cairo_)) {
    cairo_rel_move_to(cairo_, x, y);
  } else {
    cairo_move_to(cairo_, x, y);
  }
}

// The characters with their baseline's start at the current point, turned
// by the font direction; the point moves past them. Sizes are in whole
// 0.01 mm, as Ngraph hands them on.
void CairoGraDevice::DrawString(const std::string& text, int size, int space) {
  if (size == 0 || font_ == nullptr) return;
  // The limit also keeps the casts below within an int: 20000 dots times PANGO_SCALE (1024) is
  // about 20 million. A skipped text leaves the current point where it was.
  if (std::abs(Length(size)) > kLargestGlyphDots || std::abs(Length(space)) > kLargestGlyphDots) {
    return;
  }
  if (layout_ == nullptr) layout_ = pango_cairo_create_layout(cairo_);
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(
      attributes, pango_attr_size_new_absolute(static_cast<int>(Length(size) * PANGO_SCALE)));
  pango_attr_list_insert(
      attributes, pango_attr_letter_spacing_new(static_cast<int>(Length(space) * PANGO_SCALE)));
  pango_layout_set_font_description(layout_, font_);
  pango_layout_set_attributes(layout_, attributes);
  pango_attr_list_unref(attributes);
  pango_layout_set_text(layout_, text.c_str(), -1);

  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout_, &width, &height);
  PangoLayoutIter* iter = pango_layout_get_iter(layout_);
  const int baseline = pango_layout_iter_get_baseline(iter) / PANGO_SCALE;
  pango_layout_iter_free(iter);

  // Pango places a layout by its top left corner, so the point first moves from the baseline to
  // the top, at right angles to the text.
  const double x = -font_sin_ * baseline;
  const double y = -font_cos_ * baseline;
  RelativeMove(x, y);
  cairo_save(cairo_);
  // Cairo's positive angles turn clockwise on a page whose y runs down; the minus makes the text
  // turn counterclockwise.
  cairo_rotate(cairo_, -font_direction_ * kPi / 180.0);
  pango_cairo_update_layout(cairo_, layout_);
  pango_cairo_show_layout(cairo_, layout_);
  cairo_restore(cairo_);
  // Undoes the first shift and adds the width. With direction 0, baseline 12 and width 40 the
  // moves are (0, -12) and (40, 12), together (40, 0).
  RelativeMove(width * font_cos_ - x, -width * font_sin_ - y);
}

void CairoGraDevice::Draw(char code, const int32_t* v, std::string_view text) {
  // Strokes the open path before any state changes, so it keeps the colour and line style it was
  // drawn under.
  if (code != 'T') Flush();
  switch (code) {
    case 'I':
      cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_DEFAULT);
      line_to_count_ = 0;
      break;
    case 'V':
      offset_x_ = Length(v[1]);
      offset_y_ = Length(v[2]);
      cairo_new_path(cairo_);
      // Clips only ever intersect, so the old one must go before the new window is set. The
      // rectangle uses Length, not X and Y, as its corners are measured from the page.
      cairo_reset_clip(cairo_);
      if (v[5] != 0) {
        const double x = Length(v[1]);
        const double y = Length(v[2]);
        cairo_rectangle(cairo_, x, y, Length(v[3]) - x, Length(v[4]) - y);
        cairo_clip(cairo_);
      }
      break;
    case 'A': {
      if (v[1] == 0) {
        cairo_set_dash(cairo_, nullptr, 0, 0);
      } else {
        double dashes[kGraValueSlots];
        int count = 0;
        for (int i = 0; i < v[1] && 6 + i < kGraValueSlots; ++i) {
          dashes[count] = Length(v[6 + i]);
          // Cairo rejects negative dashes and patterns that are all zero, so such a dash becomes
          // one dot.
          if (dashes[count] <= 0) dashes[count] = 1;
          ++count;
        }
        cairo_set_dash(cairo_, dashes, count, 0);
      }
      cairo_set_line_width(cairo_, Length(v[2]));
      cairo_set_line_cap(cairo_, v[3] == 2   ? CAIRO_LINE_CAP_SQUARE
                                 : v[3] == 1 ? CAIRO_LINE_CAP_ROUND
                                             : CAIRO_LINE_CAP_BUTT);
      cairo_set_line_join(cairo_, v[4] == 2   ? CAIRO_LINE_JOIN_BEVEL
                                  : v[4] == 1 ? CAIRO_LINE_JOIN_ROUND
                                              : CAIRO_LINE_JOIN_MITER);
      break;
    }
    case 'G':
      // GraPageReader's full colour value is 256, just over 1 here; cairo clamps it.
      cairo_set_source_rgb(cairo_, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0);
      break;
    case 'M':
      cairo_move_to(cairo_, X(v[1]), Y(v[2]));
      break;
    case 'N':
      RelativeMove(Length(v[1]), Length(v[2]));
      break;
    case 'L':
      cairo_new_path(cairo_);
      cairo_move_to(cairo_, X(v[1]), Y(v[2]));
      cairo_line_to(cairo_, X(v[3]), Y(v[4]));
      cairo_stroke(cairo_);
      break;
    case 'T':
      cairo_line_to(cairo_, X(v[1]), Y(v[2]));
      ++line_to_count_;
      break;
    case 'C': {
      // The values are centre and radii; x and y are the corner of the ellipse's box. The doubles
      // avoid int overflow.
      const double x = X(static_cast<double>(v[1]) - v[3]);
      const double y = Y(static_cast<double>(v[2]) - v[4]);
      const double w = Length(v[3]);
      const double h = Length(v[4]);
      const double a1 = v[5] * (kPi / 18000.0);
      // A sweep of more than a turn draws the same figure again: one turn
      // is drawn, so a sweep of millions of turns takes no longer.
      const double a2 = std::clamp(v[6] * (kPi / 18000.0), -2 * kPi, 2 * kPi) + a1;
      // A zero radius would give a scale that cannot be inverted, a cairo error.
      if (w == 0 || h == 0 || a1 == a2) break;
      cairo_new_path(cairo_);
      cairo_save(cairo_);
      cairo_translate(cairo_, x + w, y + h);
      cairo_scale(cairo_, w, h);
      cairo_arc_negative(cairo_, 0, 0, 1, -a1, -a2);
      // Restored before stroking, so the pen is not stretched with the ellipse.
      cairo_restore(cairo_);
      // 1 a filled sector, 2 a filled segment, 3 and 4 their outlines.
      if (v[7] == 1 || v[7] == 3) cairo_line_to(cairo_, x + w, y + h);
      if (v[7] >= 1 && v[7] <= 4) cairo_close_path(cairo_);
      if (v[7] == 1 || v[7] == 2) {
        cairo_fill(cairo_);
      } else {
        cairo_stroke(cairo_);
      }
      break;
    }
    case 'B': {
      cairo_new_path(cairo_);
      const double x = X(std::min(v[1], v[3]));
      const double y = Y(std::min(v[2], v[4]));
      const double w = Length(std::fabs(static_cast<double>(v[3]) - v[1]));
      const double h = Length(std::fabs(static_cast<double>(v[4]) - v[2]));
      cairo_rectangle(cairo_, x, y, w, h);
      if (v[5] == 0) {
        cairo_stroke(cairo_);
      } else {
        cairo_fill(cairo_);
      }
      break;
    }
    case 'P':
      cairo_new_path(cairo_);
      cairo_arc(cairo_, X(v[1]), Y(v[2]), Length(1), 0, 2 * kPi);
      cairo_fill(cairo_);
      break;
    case 'D':
      cairo_new_path(cairo_);
      if (v[1] == 0) break;
      // Points start at v[3]. The caller must keep them within the slots: GraPageReader passes at
      // most 23, ending at v[48].
      for (int i = 0; i < v[1]; ++i) cairo_line_to(cairo_, X(v[i * 2 + 3]), Y(v[i * 2 + 4]));
      cairo_close_path(cairo_);
      if (v[2] == 0) {
        cairo_stroke(cairo_);
      } else if (v[2] == 1 || v[2] == 2) {
        cairo_set_fill_rule(cairo_, v[2] == 1 ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cairo_);
      }
      break;
    case 'F':
      font_alias_ = std::string(text);
      break;
    case 'H': {
      font_space_ = v[2] / 72.0 * 25.4;
      // From 0.01 point to 0.01 mm: 7200 becomes 2540. "S" cuts fractions off, so 1000 draws as
      // 352.
      font_size_ = v[1] / 72.0 * 25.4;
      const double direction = v[3] * kPi / 18000.0;
      font_sin_ = std::sin(direction);
      font_cos_ = std::cos(direction);
      // The remainder keeps its sign: -9000 gives -90, then 270.
      font_direction_ = (v[3] % 36000) / 100.0;
      if (font_direction_ < 0) font_direction_ += 360;
      const GraFont font = GraFontFor(font_alias_);
      if (font_ != nullptr) pango_font_description_free(font_);
      font_ = pango_font_description_new();
      pango_font_description_set_family(font_, std::string(font.family).c_str());
      pango_font_description_set_style(font_,
                                       font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
      pango_font_description_set_weight(font_, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
      break;
    }
    case 'S':
      DrawString(std::string(text), static_cast<int>(font_size_), static_cast<int>(font_space_));
      break;
    default:
      break;
  }
}

}  // namespace morva
