// The preview's drawing operations in world units (0.01 mm, 0 to 30000,
// y growing downward). The conversion draws every record through this
// interface; the graphics plane, a recording fake or nothing at all stands
// behind it. The checks that refuse a drawing (error 5) are the caller's, so
// they hold whether or not anything is drawn.
#pragma once

#include <cstdint>

namespace morva {

class Drawing {
 public:
  virtual ~Drawing() = default;
  virtual void SetDrawColor(int color) = 0;
  // In the current drawing colour, with a 16-bit dot pattern.
  virtual void DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) = 0;
  virtual void DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) = 0;
  // Solid, in the current drawing colour. Full circle.
  virtual void DrawArc(float cx, float cy, float r) = 0;
  // Counter-clockwise on the screen from start to end (radians); a negative
  // angle stands for its magnitude and adds a line from the centre to that
  // end of the arc.
  virtual void DrawArc(float cx, float cy, float r, float start, float end) = 0;
  // A solid box with both its diagonals, from (x1, y1) to (x2, y2) and from
  // (x2, y1) to (x1, y2): a character's placeholder, drawn as these three
  // calls unless a drawing has a cheaper way to the same dots.
  virtual void DrawCrossedBox(float x1, float y1, float x2, float y2) {
    DrawBox(x1, y1, x2, y2, 0xFFFF);
    DrawLine(x1, y1, x2, y2, 0xFFFF);
    DrawLine(x2, y1, x1, y2, 0xFFFF);
  }
};

// Draws nothing: batch conversions without a picture.
class NoDrawing final : public Drawing {
 public:
  void SetDrawColor(int) override {}
  void DrawLine(float, float, float, float, uint16_t) override {}
  void DrawBox(float, float, float, float, uint16_t) override {}
  void DrawArc(float, float, float) override {}
  void DrawArc(float, float, float, float, float) override {}
  void DrawCrossedBox(float, float, float, float) override {}
};

}  // namespace morva
