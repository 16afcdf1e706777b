/*
 * Turns each drawing command into SVG text, gathered in held_ and written to the file in blocks.
 * Draw keeps the offset, pen, colour, font and current point between commands, and the drawing
 * commands read them. Attributes are chained by leaving the last quoted value open: PutFill and
 * PutStroke begin with the closing quote, so they must follow an open attribute. Consecutive "T"
 * commands share one path, which EndLines completes before another command takes effect. Finish
 * has to come last, as it closes the open elements and writes the remaining text.
 */
#include "render/svg_gra_device.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "render/cairo_gra_device.h"
#include "text/encoding.h"

namespace morva {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A threshold, not a limit: held_ grows past it by whatever the last Put added before the block
// goes out.
constexpr size_t kBlockBytes = 64 * 1024;

// Text for an XML attribute or element: the markup characters as
// entities, and the characters XML does not allow as U+FFFD.
std::string XmlText(std::string_view utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const Utf8Character c = Utf8CharacterAt(utf8, at);
    // A malformed sequence gets a code that matches none of the tests below, so it reaches the
    // last branch and is replaced.
    const char32_t code = c.well_formed ? c.code : 0xFFFD;
    if (code == '&') {
      out += "&amp;";
    } else if (code == '<') {
      out += "&lt;";
    } else if (code == '>') {
      out += "&gt;";
    } else if (code == '"') {
      out += "&quot;";
    } else if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE ||
               code == 0xFFFF) {
      AppendUtf8(out, 0xFFFD);
    } else if (c.well_formed) {
      out.append(utf8.substr(at, c.length));
    } else {
      AppendUtf8(out, 0xFFFD);
    }
    at += c.length;
  }
  return out;
}

}  // namespace

SvgGraDevice::SvgGraDevice(ByteWriter& file) : file_(file) {
  // The view box spreads 21000 units over 210 mm, so one unit is 0.01 mm and coordinates need no
  // scaling.
  Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"210mm\" "
      "height=\"297mm\" viewBox=\"0 0 21000 29700\">\n"
      "<rect width=\"21000\" height=\"29700\" fill=\"#ffffff\"/>\n");
}

void SvgGraDevice::Put(std::string_view text) {
  held_.append(text);
  if (held_.size() >= kBlockBytes) {
    file_.Write(held_.data(), held_.size());
    held_.clear();
  }
}

// Lengths in 0.01 mm to two decimals, whole ones without: far finer than
// any device draws, and quick to write for a drawing of millions of lines.
void SvgGraDevice::PutNumber(double value) {
  // Room enough for both forms below, about 20 characters at the longest, so the conversion's
  // error code is not looked at.
  char text[40];
  // SVG has no spelling for infinity or NaN.
  if (!std::isfinite(value)) value = 0;
  std::to_chars_result written{};
  if (std::fabs(value) < 1e15) {
    // 12.004 becomes 1200 hundredths and is written as 12; 12.5 becomes 1250, is written as 12.50
    // and then loses its last zero. A tiny negative value comes out as 0, since the whole form
    // goes through an integer.
    const double hundredths = std::round(value * 100);
    if (std::fmod(hundredths, 100) == 0) {
      written = std::to_chars(text, text + sizeof text, static_cast<int64_t>(hundredths / 100));
    } else {
      written =
          std::to_chars(text, text + sizeof text, hundredths / 100, std::chars_format::fixed, 2);
      while (written.ptr[-1] == '0') --written.ptr;
    }
  } else {
    written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  }
  Put(std::string_view(text, static_cast<size_t>(written.ptr - text)));
}

void SvgGraDevice::PutPoint(double x, double y) {
  PutNumber(x);
  Put(" ");
  PutNumber(y);
}

// The attributes of the rectangle between two corners, from its first.
void SvgGraDevice::PutBox(double x0, double y0, double x1, double y1) {
  // SVG allows no negative width or height, so the corners may come in either order: (500, 100)
  // and (200, 400) give x 200, y 100, width 300, height 300. The height's quote is left open for
  // what follows.
  Put("x=\"");
  PutNumber(std::fmin(x0, x1));
  Put("\" y=\"");
  PutNumber(std::fmin(y0, y1));
  Put("\" width=\"");
  PutNumber(std::fabs(x1 - x0));
  Put("\" height=\"");
  PutNumber(std::fabs(y1 - y0));
}

void SvgGraDevice::PutFill() {
  Put("\" fill=\"");
  Put(colour_);
  Put("\"/>\n");
}

void SvgGraDevice::PutStroke() {
  Put("\" fill=\"none\" stroke=\"");
  Put(colour_);
  Put("\" stroke-width=\"");
  PutNumber(line_width_);
  // Other values write nothing, which leaves SVG's own defaults, a butt cap and a miter join.
  Put(cap_ == 2 ? "\" stroke-linecap=\"square" : cap_ == 1 ? "\" stroke-linecap=\"round" : "");
  Put(join_ == 2 ? "\" stroke-linejoin=\"bevel" : join_ == 1 ? "\" stroke-linejoin=\"round" : "");
  if (!dashes_.empty()) {
    Put("\" stroke-dasharray=\"");
    Put(dashes_);
  }
  Put("\"/>\n");
}

void SvgGraDevice::EndLines() {
  if (!in_lines_) return;
  // The path's colour and line are written only now, so this must run before a command changes
  // them.
  in_lines_ = false;
  PutStroke();
}

void SvgGraDevice::Finish() {
  // From the inside out: the open path, then the clip group, then the document.
  EndLines();
  if (in_clip_) Put("</g>\n");
  in_clip_ = false;
  Put("</svg>\n");
  file_.Write(held_.data(), held_.size());
  held_.clear();
}

// An ellipse's arc as cairo draws it for Ngraph: counter-clockwise on the
// page from the start angle, through the span, each radius with its sign.
void SvgGraDevice::Arc(const int32_t* v) {
  const double cx = v[1] + offset_x_;
  const double cy = v[2] + offset_y_;
  const double w = v[3];
  const double h = v[4];
  // Angles come in hundredths of a degree, so 9000 is a quarter turn.
  const double start = v[5] * (kPi / 18000.0);
  const double span = v[6] * (kPi / 18000.0);
  if (w == 0 || h == 0 || span == 0) return;
  const bool fill = v[7] == 1 || v[7] == 2;
  const bool whole = std::fabs(span) >= 2 * kPi;
  // The sine is subtracted because y grows downwards on the page.
  auto point = [&](double angle) { PutPoint(cx + w * std::cos(angle), cy - h * std::sin(angle)); };
  Put("<path d=\"M");
  point(start);
  // Pieces of at most a quarter turn, so no arc flag is ever in doubt.
  const double turn = whole ? 2 * kPi : span;
  // A span of 100 degrees takes two pieces of 50; a full turn takes four, since a single SVG arc
  // ending where it starts draws nothing.
  const int pieces = static_cast<int>(std::ceil(std::fabs(turn) / (kPi / 2)));
  // With both radii and the turn positive the flag is 0, counter-clockwise on the page. One
  // negative radius mirrors the arc and reverses it, as does a negative turn; two of these cancel
  // out.
  const bool sweep = (w * h < 0) != (turn < 0);
  for (int i = 1; i <= pieces; ++i) {
    Put(" A");
    PutNumber(std::fabs(w));
    Put(" ");
    PutNumber(std::fabs(h));
    Put(sweep ? " 0 0 1 " : " 0 0 0 ");
    point(start + turn * i / pieces);
  }
  // 1 and 3 go through the centre and make a pie; 2 and 4 close straight across as a chord. 1 and
  // 2 are filled, and any value outside 1 to 4 leaves an open arc.
  if (v[7] == 1 || v[7] == 3) {
    Put(" L");
    PutPoint(cx, cy);
  }
  if (v[7] >= 1 && v[7] <= 4) Put(" Z");
  if (fill) {
    PutFill();
  } else {
    PutStroke();
  }
}

void SvgGraDevice::Draw(char code, const int32_t* v, std::string_view text) {
  // Ended before the switch, so that the path gets the colour and line it was drawn with and no
  // other element lands inside its tag.
  if (code != 'T') EndLines();
  switch (code) {
    case 'V':
      offset_x_ = v[1];
      offset_y_ = v[2];
      has_point_ = false;
      // The previous clip group is closed first, so that clips replace each other instead of
      // nesting.
      if (in_clip_) Put("</g>\n");
      in_clip_ = v[5] != 0;
      if (in_clip_) {
        // A fresh number for each clip keeps the ids unique within the document.
        ++clips_;
        Put("<clipPath id=\"v");
        PutNumber(clips_);
        Put("\"><rect ");
        // Page coordinates already, so the offset is not added here.
        PutBox(v[1], v[2], v[3], v[4]);
        Put("\"/></clipPath>\n<g clip-path=\"url(#v");
        PutNumber(clips_);
        Put(")\">\n");
      }
      break;
    case 'A':
      line_width_ = v[2];
      cap_ = v[3];
      join_ = v[4];
      dashes_.clear();
      // Lengths below 1 are raised to 1: 30 and 0 give "30 1". The second test keeps a large count
      // inside the value table.
      for (int i = 0; i < v[1] && 6 + i < kGraValueSlots; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%s%d", i > 0 ? " " : "", v[6 + i] > 0 ? v[6 + i] : 1);
        dashes_ += number;
      }
      break;
    case 'G': {
      char colour[8];
      // Clamped so that each channel is two hex digits and the text fits its 8 bytes: 300, -5, 16
      // gives #ff0010.
      auto channel = [](int32_t value) { return value < 0 ? 0 : value > 255 ? 255 : value; };
      std::snprintf(colour, sizeof colour, "#%02x%02x%02x", channel(v[1]), channel(v[2]),
                    channel(v[3]));
      colour_ = colour;
      break;
    }
    case 'M':
      has_point_ = true;
      point_x_ = v[1] + offset_x_;
      point_y_ = v[2] + offset_y_;
      break;
    case 'N':
      // Without a current point the relative move starts from the page's corner, without the
      // offset.
      if (!has_point_) {
        point_x_ = 0;
        point_y_ = 0;
      }
      has_point_ = true;
      point_x_ += v[1];
      point_y_ += v[2];
      break;
    case 'L':
      Put("<path d=\"M");
      PutPoint(v[1] + offset_x_, v[2] + offset_y_);
      Put(" L");
      PutPoint(v[3] + offset_x_, v[4] + offset_y_);
      PutStroke();
      has_point_ = false;
      break;
    case 'T':
      // Only the first "T" of a run starts a path, from the current point or, lacking one, from
      // its own end point.
      if (!in_lines_) {
        Put("<path d=\"M");
        PutPoint(has_point_ ? point_x_ : v[1] + offset_x_,
                 has_point_ ? point_y_ : v[2] + offset_y_);
        in_lines_ = true;
      }
      point_x_ = v[1] + offset_x_;
      point_y_ = v[2] + offset_y_;
      has_point_ = true;
      Put(" L");
      PutPoint(point_x_, point_y_);
      break;
    case 'C':
      Arc(v);
      has_point_ = false;
      break;
    case 'B':
      Put("<rect ");
      PutBox(v[1] + offset_x_, v[2] + offset_y_, v[3] + offset_x_, v[4] + offset_y_);
      if (v[5] != 0) {
        PutFill();
      } else {
        PutStroke();
      }
      has_point_ = false;
      break;
    case 'P':
      Put("<circle cx=\"");
      PutNumber(v[1] + offset_x_);
      Put("\" cy=\"");
      PutNumber(v[2] + offset_y_);
      // The radius is left open, for PutFill begins with the closing quote.
      Put("\" r=\"1");
      PutFill();
      has_point_ = false;
      break;
    case 'D':
      // The points are pairs from v[3] on, so the caller must supply values up to index 2 * v[1] +
      // 2.
      if (v[1] <= 0) break;
      Put("<path d=\"");
      for (int i = 0; i < v[1]; ++i) {
        Put(i == 0 ? "M" : " L");
        PutPoint(v[i * 2 + 3] + offset_x_, v[i * 2 + 4] + offset_y_);
      }
      Put(" Z");
      if (v[2] == 1 || v[2] == 2) {
        // 1 fills by the even-odd rule and 2 by SVG's default, nonzero; other values draw the
        // closed outline.
        if (v[2] == 1) Put("\" fill-rule=\"evenodd");
        PutFill();
      } else {
        PutStroke();
      }
      has_point_ = false;
      break;
    case 'F':
      font_alias_ = std::string(text);
      break;
    case 'H':
      // From hundredths of a point to 0.01 mm, cut to a whole number: 2000 gives 705.
      font_size_ = static_cast<int>(v[1] / 72.0 * 25.4);
      font_direction_ = (v[3] % 36000) / 100.0;
      break;
    case 'S': {
      if (font_size_ == 0 || text.empty()) break;
      const GraFont font = GraFontFor(font_alias_);
      const double x = has_point_ ? point_x_ : 0;
      const double y = has_point_ ? point_y_ : 0;
      Put("<text x=\"");
      PutNumber(x);
      Put("\" y=\"");
      PutNumber(y);
      Put("\" font-family=\"");
      Put(font.family);
      // A viewer without the family takes the generic one of its kind.
      Put(font.family.ends_with("Serif")  ? ", serif"
          : font.family.ends_with("Mono") ? ", monospace"
                                          : ", sans-serif");
      Put("\" font-size=\"");
      PutNumber(font_size_);
      if (font.bold) Put("\" font-weight=\"bold");
      if (font.italic) Put("\" font-style=\"italic");
      Put("\" fill=\"");
      Put(colour_);
      if (font_direction_ != 0) {
        Put("\" transform=\"rotate(");
        // SVG turns clockwise for positive angles, so the sign is reversed: a direction of 90
        // reads upwards, turned about the text's starting point.
        PutNumber(-font_direction_);
        Put(" ");
        PutNumber(x);
        Put(" ");
        PutNumber(y);
        Put(")");
      }
      // Keeps runs of blanks, which a viewer would otherwise draw as one.
      Put("\" xml:space=\"preserve\">");
      Put(XmlText(text));
      Put("</text>\n");
      break;
    }
    default:
      break;
  }
}

}  // namespace morva
