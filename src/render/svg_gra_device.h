// A GraDevice that writes the page as SVG while it is drawn: each command
// becomes its element at once and goes out in blocks, so a drawing of any
// length is never held. Lengths stay in 0.01 mm (the view box is the A4
// page); the characters are text elements, so the page can be searched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "render/gra_device.h"

namespace morva {

class SvgGraDevice : public GraDevice {
 public:
  // Writes the document's start to `file` (not owned).
  explicit SvgGraDevice(ByteWriter& file);
  void Draw(char code, const int32_t* values, std::string_view text) override;
  // Writes the document's end and what is still held.
  void Finish();

 private:
  void Put(std::string_view text);
  void PutNumber(double value);
  void PutPoint(double x, double y);
  void PutBox(double x0, double y0, double x1, double y1);
  void PutFill();    // ends an element filled in the colour
  void PutStroke();  // ends an element drawn with the line
  void EndLines();
  void Arc(const int32_t* v);

  ByteWriter& file_;
  std::string held_;
  double offset_x_ = 0;
  double offset_y_ = 0;
  bool in_clip_ = false;
  int clips_ = 0;
  std::string colour_ = "#000000";
  int32_t line_width_ = 0;
  int32_t cap_ = 0;
  int32_t join_ = 0;
  std::string dashes_;
  bool has_point_ = false;
  double point_x_ = 0;
  double point_y_ = 0;
  bool in_lines_ = false;  // a path of "T" commands is open
  std::string font_alias_;
  double font_size_ = 0;
  double font_direction_ = 0;
};

}  // namespace morva
