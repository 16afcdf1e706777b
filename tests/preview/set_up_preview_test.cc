// The preview set-up: cleared screen, white viewport, dotted fine grid under
// the solid coarse grid, the blue dotted frame and the two green titles.
#include "preview/set_up_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fakes/memory_console.h"
#include "plane/plane_raster.h"
#include "platform/preview_screen.h"

namespace morva {
namespace {

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kCyan = 3;
constexpr int kWhite = 7;

int DotX(double world) { return static_cast<int>(WorldToDotX(kPreviewViewport, world)); }
int DotY(double world) { return static_cast<int>(WorldToDotY(kPreviewViewport, world)); }

class SetUpPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A previous run's picture and text, to be gone afterwards.
    for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
      for (int x = 0; x < GraphicsPlane::kWidth; ++x) console.Plane().SetDot(x, y, 4);
    }
    console.MoveCursor(5, 40);
    console.PrintLine("old dialogue");
    SetUpPreview(console);
  }
  int Dot(int x, int y) { return console.Plane().Dot(x, y); }

  MemoryConsole console;
};

TEST_F(SetUpPreviewTest, ClearsTheOldPictureAndKeepsTextColumnsFree) {
  EXPECT_EQ(console.Screen().RowText(5), std::string(80, ' '));
  for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
    for (int x = 0; x < kPreviewViewport.left; ++x) ASSERT_EQ(Dot(x, y), kBlack) << x << "," << y;
  }
  // Inside a 10 mm square, away from every line: white.
  EXPECT_EQ(Dot(DotX(24500), DotY(24500)), kWhite);
  EXPECT_EQ(Dot(DotX(500), DotY(29500)), kWhite);
}

TEST_F(SetUpPreviewTest, CoarseLinesAreSolidOverTheDottedOnes) {
  for (int i = 0; i <= 30; i += 5) {
    const int x = DotX(1000.0 * i);
    const int y = DotY(1000.0 * i);
    for (int k = 0; k < 400; ++k) {
      // Solid cyan, except where the blue frame crosses it.
      const int on_column = Dot(x, k);
      const int on_row = Dot(240 + k, y);
      ASSERT_TRUE(on_column == kCyan || on_column == kBlue) << "column " << x << " row " << k;
      ASSERT_TRUE(on_row == kCyan || on_row == kBlue) << "row " << y << " column " << 240 + k;
    }
  }
}

TEST_F(SetUpPreviewTest, FineLinesAreDotted) {
  struct Case {
    double world;
  };
  const Case cases[] = {{1000}, {9000}, {23000}, {29000}};
  for (const Case& c : cases) {
    const int x = DotX(c.world);
    const int y = DotY(c.world);
    // A stretch between two coarse lines, away from crossings: every
    // second dot cyan.
    const int from = DotY(25000) + 3;
    int cyan = 0;
    int white = 0;
    for (int k = from; k < from + 8; ++k) {
      cyan += Dot(x, k) == kCyan;
      white += Dot(x, k) == kWhite;
      EXPECT_NE(Dot(x, k), Dot(x, k + 1)) << "column " << x << " row " << k;
    }
    EXPECT_EQ(cyan, 4);
    EXPECT_EQ(white, 4);
    EXPECT_NE(Dot(DotX(25000) + 3, y), Dot(DotX(25000) + 4, y)) << "row " << y;
  }
}

TEST_F(SetUpPreviewTest, FrameIsBlueDotted210mmSquare) {
  const int edge = DotX(21000);    // 519
  const int bottom = DotY(21000);  // 279
  ASSERT_EQ(edge, 519);
  ASSERT_EQ(bottom, 279);
  int blue = 0;
  for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
    for (int x = 0; x < GraphicsPlane::kWidth; ++x) {
      if (Dot(x, y) != kBlue) continue;
      ++blue;
      const bool on_frame = ((x == 240 || x == edge) && y <= bottom) ||
                            ((y == 0 || y == bottom) && x >= 240 && x <= edge);
      ASSERT_TRUE(on_frame) << "blue off the frame at " << x << "," << y;
    }
  }
  // Every second dot of four sides of 280 dots.
  EXPECT_GE(blue, 4 * 139);
  EXPECT_EQ(Dot(edge, 1), kBlue);
  // The fine line at 210 mm runs with the same phase: the frame covers its
  // dots, and it goes on in cyan below the frame.
  EXPECT_EQ(Dot(edge, 2), kWhite);
  EXPECT_EQ(Dot(edge, bottom + 2), kCyan);
}

TEST_F(SetUpPreviewTest, TitlesInGreenOnTheLeft) {
  const TextScreen& screen = console.Screen();
  EXPECT_EQ(screen.TextAt(1, 1, 25), "MORVA Previewer Ver 1.00 ");
  // The multiplication sign is one double-byte character in columns 18-19.
  EXPECT_EQ(screen.TextAt(2, 1, 26),
            "Screen size(300mm\x81\x7E"
            "300mm) ");
  EXPECT_TRUE(screen.Cell(2, 18).wide);
  EXPECT_TRUE(screen.Cell(2, 19).continuation);
  EXPECT_EQ(screen.CellColor(1, 1), 2);
  EXPECT_EQ(screen.CellColor(2, 25), 2);
  EXPECT_TRUE(IsClearCell(screen.Cell(2, 26)));
  EXPECT_EQ(screen.RowText(3), std::string(80, ' '));
  EXPECT_EQ(screen.Color(), 2);
  EXPECT_EQ(console.Plane().DrawColor(), 2);
}

// A picture drawn off screen, as the batch mode's, starts the same.
TEST_F(SetUpPreviewTest, APlaneAloneGetsTheSamePicture) {
  PlaneScreen plane_alone;
  plane_alone.Plane().SetDrawColor(5);
  SetUpPreview(plane_alone);
  const GraphicsPlane& plane = plane_alone.Plane();
  constexpr int kDots = GraphicsPlane::kWidth * GraphicsPlane::kHeight;
  EXPECT_TRUE(std::equal(plane.Dots(), plane.Dots() + kDots, console.Plane().Dots()));
  EXPECT_EQ(plane.DrawColor(), 2);
}

}  // namespace
}  // namespace morva
