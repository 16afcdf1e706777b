// Layers of the console plane: dots start unset, the join sets on the page
// only the dots a layer's figures set (black ones too), takes over the
// layer's last colour and updates the display once per join.
#include "preview/layered_plane_drawing.h"

#include <gtest/gtest.h>

#include "fakes/memory_console.h"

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

}  // namespace
}  // namespace morva
