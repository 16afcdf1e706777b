// What a console with a screen shows, as a plain value: the 80 x 25 text
// screen in front of the 640 x 400 graphics plane, changed by the console's
// screen operations. The in-memory and the terminal console hold one each,
// so a screen operation means the same on both.
#pragma once

#include <string_view>

#include "platform/graphics_plane.h"
#include "platform/text_screen.h"

namespace morva {

struct ScreenModel {
  TextScreen text;
  GraphicsPlane plane;

  // The Console operations of the same names.
  void ClearScreen() {
    text.Clear();
    plane.Clear();
  }
  void MoveCursor(int row, int column) { text.MoveCursor(row, column); }
  // The text's colour, and the plane's drawing colour from its colour bits.
  void SetTextColor(int color) {
    text.SetColor(color);
    plane.SetDrawColor(color % 8);
  }
  void PrintText(std::string_view sjis) { text.Print(sjis, false); }
  void PrintLine(std::string_view sjis) { text.Print(sjis, true); }
};

}  // namespace morva
