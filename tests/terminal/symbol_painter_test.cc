// The text preview: pages made by the real preview set-up and drawing,
// painted in each symbol form and read back dot by dot from the characters,
// so a wrong character, colour choice or sub-dot block shows.
#include "terminal/symbol_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fakes/memory_console.h"
#include "plane/plane_raster.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "support/shown_symbols.h"
#include "terminal/terminal_graphics.h"

namespace morva {
namespace {

constexpr uint8_t kWhite = 7;
constexpr uint8_t kCyan = 3;
constexpr SymbolStyle kAllStyles[] = {SymbolStyle::kBraille, SymbolStyle::kSextant,
                                      SymbolStyle::kHalfBlocks};
constexpr SymbolStyle kFineStyles[] = {SymbolStyle::kBraille, SymbolStyle::kSextant};

const char* Name(SymbolStyle style) {
  switch (style) {
    case SymbolStyle::kBraille:
      return "Braille";
    case SymbolStyle::kSextant:
      return "sextants";
    case SymbolStyle::kHalfBlocks:
      return "half blocks";
  }
  return "?";
}

ViewportSymbols Paint(const GraphicsPlane& plane, SymbolStyle style) {
  ViewportSymbols cells;
  PaintViewportSymbols(plane, style, cells);
  return cells;
}

// The preview's page: white, the 10 mm grid and the 210 mm frame.
class PageTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpPreview(console); }
  const GraphicsPlane& Plane() { return console.Plane(); }
  // Every dot of the colour right of or below the frame (which is blue and
  // would take cells from the grid) shows that colour.
  void ExpectEveryDotShows(uint8_t color, SymbolStyle style) {
    const ViewportSymbols cells = Paint(Plane(), style);
    int dots = 0;
    for (int y = 0; y < 400; ++y) {
      for (int x = 240; x < 640; ++x) {
        if ((x < 528 && y < 288) || Plane().Dot(x, y) != color) continue;
        ++dots;
        ASSERT_EQ(ShownColor(cells, x, y), AnsiColor(color))
            << Name(style) << ": colour " << int{color} << " lost at dot " << x << "," << y;
      }
    }
    EXPECT_GT(dots, 20);
  }

  MemoryConsole console;
  PlaneDrawing drawing{console};
};

// Cells of a row whose characters show the grid's cyan.
int CyanCells(const ViewportSymbols& cells, int row) {
  int cyan = 0;
  for (int column = 0; column < kViewportColumns; ++column) {
    const SymbolCell& cell = cells[static_cast<size_t>(row * kViewportColumns + column)];
    if ((cell.glyph != " " && cell.fg == AnsiColor(kCyan)) || cell.bg == AnsiColor(kCyan)) ++cyan;
  }
  return cyan;
}

TEST_F(PageTest, TheFineGridShowsWhereHalfBlocksShowOnlyTheCoarseOne) {
  drawing.SetDrawColor(4);
  drawing.DrawLine(0, 0, 30000, 30000, kSolidPattern);
  for (const SymbolStyle style : kAllStyles) {
    const ViewportSymbols cells = Paint(Plane(), style);
    // Row 22 lies below the frame. 31 vertical grid lines cross it, and a
    // dotted horizontal one (the lines are 13.3 dots apart, a row is 16
    // dots tall), so every cell but the diagonal's shows cyan; half blocks
    // show only the seven solid vertical lines.
    const int cyan = CyanCells(cells, 21);
    if (style == SymbolStyle::kHalfBlocks) {
      EXPECT_EQ(cyan, 7);
    } else {
      EXPECT_GE(cyan, 48) << Name(style);
    }
  }
  // The dotted and the solid grid lines keep every dot in cyan where no
  // figure shares the cell, and the page stays white between them.
  for (const SymbolStyle style : kFineStyles) {
    const ViewportSymbols cells = Paint(Plane(), style);
    for (int y = 300; y < 400; ++y) {
      for (int x = 240; x < 640; ++x) {
        if (x - 240 > y - 24 && x - 240 < y + 24) continue;  // cells of the diagonal
        const uint8_t dot = Plane().Dot(x, y);
        if (dot != kCyan) continue;
        ASSERT_EQ(ShownColor(cells, x, y), AnsiColor(kCyan)) << Name(style) << " " << x << "," << y;
      }
    }
    // Half-way between two grid lines the page shows.
    EXPECT_EQ(ShownColor(cells, 240 + 20, 380), AnsiColor(kWhite)) << Name(style);
  }
}

TEST_F(PageTest, OneDotLinesOfEveryColourStayWholeInTheirColour) {
  // Right of and below the frame, over the grid: steep, shallow, and a
  // vertical line on top of a dotted grid line.
  for (int color = 0; color <= 6; ++color) {
    SCOPED_TRACE(color);
    SetUpPreview(console);
    drawing.SetDrawColor(color);
    drawing.DrawLine(22500, 500, 29500, 29000, kSolidPattern);
    drawing.DrawLine(22000, 22000, 29800, 25000, kSolidPattern);
    drawing.DrawLine(27000, 22000, 27000, 29000, kSolidPattern);
    for (const SymbolStyle style : kFineStyles)
      ExpectEveryDotShows(static_cast<uint8_t>(color), style);
    // Half blocks show the grid's cyan only for its solid lines, so a cyan
    // figure may go under in them.
    if (color != kCyan) ExpectEveryDotShows(static_cast<uint8_t>(color), SymbolStyle::kHalfBlocks);
  }
}

TEST_F(PageTest, ACircleIsARingAndATextPlaceholderABox) {
  drawing.SetDrawColor(4);
  drawing.DrawArc(25000, 25000, 2000);  // 20 mm: about 27 dots
  // A text's placeholder: its box and both diagonals, 60 x 30 mm.
  drawing.SetDrawColor(2);
  drawing.DrawBox(22000, 2000, 28000, 5000, kSolidPattern);
  drawing.DrawLine(22000, 2000, 28000, 5000, kSolidPattern);
  drawing.DrawLine(28000, 2000, 22000, 5000, kSolidPattern);
  const int cx = static_cast<int>(WorldToDotX(kPreviewViewport, 25000));
  const int cy = static_cast<int>(WorldToDotY(kPreviewViewport, 25000));
  const int left = static_cast<int>(WorldToDotX(kPreviewViewport, 22000));
  const int right = static_cast<int>(WorldToDotX(kPreviewViewport, 28000));
  const int top = static_cast<int>(WorldToDotY(kPreviewViewport, 2000));
  const int bottom = static_cast<int>(WorldToDotY(kPreviewViewport, 5000));
  for (const SymbolStyle style : kAllStyles) {
    SCOPED_TRACE(Name(style));
    ExpectEveryDotShows(4, style);
    ExpectEveryDotShows(2, style);
    const ViewportSymbols cells = Paint(Plane(), style);
    // Inside the ring, more than a cell's height from it, no red.
    for (int y = cy - 10; y <= cy + 10; ++y) {
      for (int x = cx - 10; x <= cx + 10; ++x)
        ASSERT_NE(ShownColor(cells, x, y), AnsiColor(4)) << x << "," << y;
    }
    if (style == SymbolStyle::kHalfBlocks) continue;  // its 8 x 8 halves fill the box
    // Between the box's sides and its diagonals the page shows.
    const int mid_x = (left + right) / 2;
    const int mid_y = (top + bottom) / 2;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {mid_x, top + 9}, {mid_x, bottom - 9}, {left + 9, mid_y}, {right - 9, mid_y}}) {
      EXPECT_NE(ShownColor(cells, x, y), AnsiColor(2)) << x << "," << y;
    }
  }
}

// The characters themselves, one sub-dot block at a time in the top-left
// cell, black on the white page.
TEST(SymbolPainter, SubDotsBecomeTheirUnicodeCharacters) {
  struct Case {
    SymbolStyle style;
    std::vector<std::pair<int, int>> dots;  // in the cell
    uint32_t code;
  };
  // clang-format off
  const Case cases[] = {
      {SymbolStyle::kBraille, {{0, 0}}, 0x2801},
      {SymbolStyle::kBraille, {{3, 11}}, 0x2804},
      {SymbolStyle::kBraille, {{4, 4}}, 0x2810},
      {SymbolStyle::kBraille, {{2, 15}, {7, 12}}, 0x28C0},
      {SymbolStyle::kSextant, {{0, 0}}, 0x1FB00},
      {SymbolStyle::kSextant, {{4, 0}, {0, 5}, {0, 11}}, 0x1FB14},  // pattern 22
      {SymbolStyle::kSextant, {{0, 0}, {0, 5}, {0, 15}}, 0x258C},
      {SymbolStyle::kSextant, {{7, 4}, {7, 10}, {7, 11}}, 0x2590},
      {SymbolStyle::kSextant, {{4, 0}, {0, 5}, {4, 5}, {0, 11}, {4, 11}}, 0x1FB3B},
      {SymbolStyle::kHalfBlocks, {{3, 3}}, 0x2580},
  };
  // clang-format on
  for (const Case& c : cases) {
    GraphicsPlane plane;
    FillViewport(plane, kPreviewViewport, kWhite);
    for (const auto& [x, y] : c.dots) plane.SetDot(240 + x, y, 0);
    const ViewportSymbols cells = Paint(plane, c.style);
    EXPECT_EQ(CodePoint(cells[0].glyph), c.code) << Name(c.style) << " U+" << std::hex << c.code;
    EXPECT_EQ(cells[0].fg, 0);
    EXPECT_EQ(cells[0].bg, 7);
    EXPECT_EQ(cells[1].glyph, " ");
    EXPECT_EQ(cells[1].bg, 7);
  }
}

// Without the page (a plane not set up), a cell takes its commonest colour
// as background.
TEST(SymbolPainter, ACellWithoutThePageTakesItsCommonestColour) {
  GraphicsPlane plane;
  plane.SetDot(240, 0, 4);
  for (const SymbolStyle style : kFineStyles) {
    const ViewportSymbols cells = Paint(plane, style);
    EXPECT_EQ(cells[0].bg, AnsiColor(0)) << Name(style);
    EXPECT_EQ(cells[0].fg, AnsiColor(4)) << Name(style);
    EXPECT_EQ(ShownColor(cells, 240, 0), AnsiColor(4)) << Name(style);
    EXPECT_EQ(cells[1].glyph, " ");
  }
}

TEST(SymbolPainter, ThePainterUsesBrailleUntilAnotherFormIsSet) {
  GraphicsPlane plane;
  FillViewport(plane, kPreviewViewport, kWhite);
  plane.SetDot(240, 0, 0);
  ViewportPainter painter(false);
  ViewportSymbols cells;
  painter.PaintSymbols(plane, cells);
  EXPECT_EQ(CodePoint(cells[0].glyph), 0x2801u);
  painter.SetSymbolStyle(SymbolStyle::kHalfBlocks);
  painter.PaintSymbols(plane, cells);
  EXPECT_EQ(CodePoint(cells[0].glyph), 0x2580u);
}

}  // namespace
}  // namespace morva
