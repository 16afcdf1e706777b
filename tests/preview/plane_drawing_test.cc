// The preview's Drawing on the console plane: current colour, world units,
// a display update after each figure, and the text placeholder upward.
#include "preview/plane_drawing.h"

#include <gtest/gtest.h>

#include <numbers>

#include "fakes/memory_console.h"

namespace morva {
namespace {

TEST(PlaneDrawing, DrawsInTheCurrentColourAndUpdatesEachFigure) {
  MemoryConsole console;
  PlaneDrawing drawing(console);
  drawing.SetDrawColor(5);
  drawing.DrawLine(0, 0, 30000, 30000, 0xFFFF);
  EXPECT_EQ(console.Plane().Dot(240, 0), 5);
  EXPECT_EQ(console.Plane().Dot(639, 399), 5);
  drawing.SetDrawColor(6);
  drawing.DrawBox(1000, 1000, 2000, 2000, 0xFFFF);
  EXPECT_EQ(console.Plane().Dot(253, 20), 6);
  drawing.DrawArc(15000, 15000, 3000);
  EXPECT_EQ(console.Plane().Dot(480, 200), 6);
  drawing.DrawArc(15000, 15000, 3000, 0, static_cast<float>(std::numbers::pi / 2));
  EXPECT_EQ(console.updates, 4);
  EXPECT_EQ(console.final_updates, 0);
  EXPECT_EQ(console.Plane().Dot(100, 100), 0);
}

// A character placeholder: a square from (x, y) towards smaller y, with
// both diagonals, lies above its position on the screen.
TEST(PlaneDrawing, TextPlaceholderExtendsUpward) {
  MemoryConsole console;
  PlaneDrawing drawing(console);
  drawing.SetDrawColor(2);
  const float x = 7500;   // dot 340
  const float y = 15000;  // dot 200
  const float h = 3000;   // 40 dots both ways from here
  drawing.DrawBox(x, y, x + h, y - h, 0xFFFF);
  drawing.DrawLine(x, y, x + h, y - h, 0xFFFF);
  drawing.DrawLine(x + h, y, x, y - h, 0xFFFF);
  for (int k = 0; k <= 40; ++k) {
    EXPECT_EQ(console.Plane().Dot(340 + k, 200 - k), 2) << k;  // rising diagonal
    EXPECT_EQ(console.Plane().Dot(380 - k, 200 - k), 2) << k;
  }
  EXPECT_EQ(console.Plane().Dot(360, 201), 0);  // nothing below the baseline
  EXPECT_EQ(console.Plane().Dot(360, 160), 2);  // the top side
}

}  // namespace
}  // namespace morva
