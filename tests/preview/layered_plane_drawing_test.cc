// Layers of the console plane: dots start unset, the join sets on the page
// only the dots a layer's figures set (black ones too), takes over the
// layer's last colour and updates the display once per join.
#include "preview/layered_plane_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fakes/memory_console.h"
#include "preview/plane_drawing.h"

namespace morva {
namespace {

TEST(LayeredPlaneDrawing, LaysTheSetDotsOverThePageAndTakesTheLastColour) {
  MemoryConsole console;
  LayeredPlaneDrawing page(console);
  page.SetDrawColor(5);
  page.DrawLine(0, 15000, 30000, 15000, 0xFFFF);  // row 200
  page.DrawLine(15000, 0, 15000, 30000, 0xFFFF);  // column 440
  const int updates = console.updates;

  std::unique_ptr<DrawingLayer> layer = page.NewLayer();
  EXPECT_EQ(layer->FirstColor(), DrawingLayer::kNoColor);
  layer->SetDrawColor(0);
  layer->DrawLine(0, 15000, 15000, 15000, 0xFFFF);  // black over the left half of row 200
  layer->SetDrawColor(11);
  EXPECT_EQ(layer->FirstColor(), 0);
  EXPECT_EQ(layer->LastColor(), 3);
  EXPECT_FALSE(layer->DrewWithoutColor());
  EXPECT_EQ(console.Plane().Dot(300, 200), 5);  // nothing reaches the page before the join

  page.LayOver(*layer);
  EXPECT_EQ(console.Plane().Dot(300, 200), 0);
  EXPECT_EQ(console.Plane().Dot(500, 200), 5);  // unset in the layer: the page's dot stays
  EXPECT_EQ(console.Plane().Dot(440, 100), 5);
  EXPECT_EQ(page.DrawColor(), 3);
  EXPECT_EQ(console.updates, updates + 1);
  EXPECT_EQ(console.final_updates, 0);

  // Cleared for the next piece: no dots, no colours; a layer that sets no
  // colour leaves the page's.
  layer->Clear();
  EXPECT_EQ(layer->LastColor(), DrawingLayer::kNoColor);
  page.LayOver(*layer);
  EXPECT_EQ(console.Plane().Dot(300, 200), 0);
  EXPECT_EQ(page.DrawColor(), 3);
}

TEST(LayeredPlaneDrawing, AFigureBeforeAnyColourIsNoted) {
  MemoryConsole console;
  LayeredPlaneDrawing page(console);
  std::unique_ptr<DrawingLayer> layer = page.NewLayer();
  layer->DrawArc(15000, 15000, 3000);
  EXPECT_TRUE(layer->DrewWithoutColor());
  layer->Clear();
  EXPECT_FALSE(layer->DrewWithoutColor());
}

// The rows a layer clears and lays over are bounded from the figures'
// world heights: figures at and across the top and bottom edges, circles
// that reach in from beyond them, and far, infinite and not-a-number values
// must leave no dot outside the rows. Laid over, a layer's figure gives the
// page drawn straight; cleared, the layer lays over nothing.
TEST(LayeredPlaneDrawing, TheLayersRowsHoldEveryDotOfItsFigures) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Figure {
    std::string name;
    std::function<void(Drawing&)> draw;
  };
  const std::vector<Figure> figures = {
      {"row 0", [](Drawing& d) { d.DrawLine(0, 0, 30000, 0, 0xFFFF); }},
      {"row 399", [](Drawing& d) { d.DrawLine(0, 30000, 30000, 30000, 0x5555); }},
      {"a half dot above row 0", [](Drawing& d) { d.DrawLine(0, -37.6f, 30000, -37.5f, 0xFFFF); }},
      {"down the page", [](Drawing& d) { d.DrawLine(100, -1e30f, 200, 1e30f, 0xFFFF); }},
      {"to infinity", [=](Drawing& d) { d.DrawLine(15000, 15000, 15000, inf, 0xFFFF); }},
      {"box", [](Drawing& d) { d.DrawBox(1000, 29990, 29000, 30030, 0xFFFF); }},
      {"circle from above", [](Drawing& d) { d.DrawArc(15000, -3000, 3080); }},
      {"circle from below", [](Drawing& d) { d.DrawArc(15000, 33000, 3080); }},
      {"circle of a half dot", [](Drawing& d) { d.DrawArc(15000, 37.6f, 37.6f); }},
      {"huge circle", [](Drawing& d) { d.DrawArc(15000, -1e6f, 1e6f + 100); }},
      {"arc from above", [](Drawing& d) { d.DrawArc(15000, -2000, 2100, -4.0f, -5.5f); }},
      {"circle at infinity", [=](Drawing& d) { d.DrawArc(15000, inf, inf); }},
      {"circle not a number", [=](Drawing& d) { d.DrawArc(15000, nan, 3000); }},
      {"placeholder on row 0", [](Drawing& d) { d.DrawCrossedBox(7000, 350, 7350, -20); }},
      {"placeholder on row 399", [](Drawing& d) { d.DrawCrossedBox(7000, 30040, 7350, 29700); }},
  };
  constexpr size_t kDots = GraphicsPlane::kWidth * GraphicsPlane::kHeight;
  for (const Figure& figure : figures) {
    MemoryConsole straight_console;
    PlaneDrawing straight(straight_console);
    straight.SetDrawColor(3);
    figure.draw(straight);

    MemoryConsole console;
    LayeredPlaneDrawing page(console);
    const GraphicsPlane blank = console.Plane();
    std::unique_ptr<DrawingLayer> layer = page.NewLayer();
    layer->SetDrawColor(3);
    figure.draw(*layer);
    layer->Clear();
    page.LayOver(*layer);
    EXPECT_EQ(std::memcmp(console.Plane().Dots(), blank.Dots(), kDots), 0)
        << figure.name << ": cleared, the layer still set dots";

    layer->SetDrawColor(3);
    figure.draw(*layer);
    page.LayOver(*layer);
    EXPECT_EQ(std::memcmp(console.Plane().Dots(), straight_console.Plane().Dots(), kDots), 0)
        << figure.name << ": laid over, the layer lost dots";
  }
}

}  // namespace
}  // namespace morva
