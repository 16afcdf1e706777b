// What a drawing device is handed when Ngraph plays a GRA file: the
// commands of its own present GRA form, each a letter, its whole-number
// values and a text, after the old form's lines have been turned into them
// (see gra_page_reader.h). Coordinates are in 0.01 mm from the page's top
// left corner or, after a "V" command, from the corner of its window.
#pragma once

#include <cstdint>
#include <string_view>

namespace morva {

// The values of one command as Ngraph keeps them: values[0] is their count,
// values[1] onwards the values, the rest zero.
constexpr int kGraValueSlots = 64;

class GraDevice {
 public:
  virtual ~GraDevice() = default;
  // `text` is UTF-8, for "F" (a font name) and "S" (the characters).
  virtual void Draw(char code, const int32_t* values, std::string_view text) = 0;
};

}  // namespace morva
