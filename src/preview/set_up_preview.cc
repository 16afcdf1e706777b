// Draws the preview window in the fixed order the screen is built: white
// viewport, dotted fine grid, solid coarse grid over it, dotted frame, then
// the titles in the free text columns.
#include "preview/set_up_preview.h"

#include <array>
#include <string_view>

#include "plane/plane_raster.h"
#include "platform/graphics_plane.h"

namespace morva {

namespace {

constexpr int kWhite = 7;
constexpr int kCyan = 3;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr double kWorldSize = 30000.0;
constexpr double kFrameSize = 21000.0;  // an A4 width, 210 mm

// The horizontal and vertical grid line at world position p.
void DrawGridLines(GraphicsPlane& plane, double p, uint16_t pattern) {
  DrawWorldLine(plane, kPreviewViewport, 0.0, p, kWorldSize, p, kCyan, pattern);
  DrawWorldLine(plane, kPreviewViewport, p, 0.0, p, kWorldSize, kCyan, pattern);
}

}  // namespace

void SetUpPreview(PreviewScreen& screen) {
  screen.ClearScreen();
  GraphicsPlane& plane = screen.Plane();
  FillViewport(plane, kPreviewViewport, kWhite);
  // A line every 10 mm, dotted; every 50 mm solid, drawn last so it stays
  // solid over its whole length.
  for (int i = 0; i <= 30; ++i) DrawGridLines(plane, 1000.0 * i, kDottedPattern);
  for (int i = 0; i <= 30; i += 5) DrawGridLines(plane, 1000.0 * i, kSolidPattern);
  DrawWorldBox(plane, kPreviewViewport, 0.0, 0.0, kFrameSize, kFrameSize, kBlue, kDottedPattern);
  // The multiplication sign is the double-byte Shift-JIS 0x817E.
  constexpr std::array<std::string_view, 2> kTitles = {"MORVA Previewer Ver 1.00",
                                                       "Screen size(300mm\x81\x7E"
                                                       "300mm)"};
  screen.PrintTitles(kGreen, kTitles);
  // The titles' colour, also on a screen that shows no text.
  plane.SetDrawColor(kGreen);
  screen.Update(false);
}

}  // namespace morva
