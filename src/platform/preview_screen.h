// What the preview asks of a screen: the graphics plane it draws on, the
// title lines of the text in front of it, and the display update. The
// console is one; a plane alone is another, for pictures that are written
// to a file and never shown.
#pragma once

#include <span>
#include <string_view>

#include "platform/graphics_plane.h"

namespace morva {

class PreviewScreen {
 public:
  virtual ~PreviewScreen() = default;

  // Blank text cells without colour and a black graphics plane; the text
  // colour stays.
  virtual void ClearScreen() = 0;
  // The graphics plane behind the text.
  virtual GraphicsPlane& Plane() = 0;
  // Shift-JIS lines at the start of rows 1, 2 ... in text colour `color`,
  // which stays; a screen without text shows none.
  virtual void PrintTitles(int color, std::span<const std::string_view> lines) {
    (void)color;
    (void)lines;
  }
  // Tells the display that the plane changed; a terminal may show it at a
  // limited rate. `final` asks for the picture to be shown now.
  virtual void Update(bool final) { (void) final; }
};

// A graphics plane alone.
class PlaneScreen final : public PreviewScreen {
 public:
  void ClearScreen() override { plane_.Clear(); }
  GraphicsPlane& Plane() override { return plane_; }

 private:
  GraphicsPlane plane_;
};

}  // namespace morva
