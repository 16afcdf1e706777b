// The sixel and kitty pictures of the viewport, read back by small
// decoders: every pixel shows the hue of the colour number of the plane dot
// under it, whatever the margins and the terminal's cell; the sixel bands
// are as short as the protocol allows; a redraw of the same plane sends no
// picture, and the text goes out before the picture.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "convert/convert_plot_file.h"
#include "fakes/memory_console.h"
#include "fakes/memory_file_system.h"
#include "plane/palette.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "state/answer_rules.h"
#include "state/program_state.h"
#include "support/convert_fixture.h"
#include "support/occurrence_count.h"
#include "support/picture_decoders.h"
#include "terminal/graphics_choice.h"
#include "terminal/sixel_picture.h"
#include "terminal/terminal_drawing.h"
#include "terminal/terminal_graphics.h"
#include "terminal/viewport_pixels.h"
#include "text/error.h"

namespace morva {
namespace {

std::array<int, 3> Percent(int color) {
  const Rgb rgb = PaletteColor(color);
  return {(rgb.r * 100 + 127) / 255, (rgb.g * 100 + 127) / 255, (rgb.b * 100 + 127) / 255};
}

std::string ReadSample(const std::string& name) {
  std::ifstream file(std::string(MORVA_SOURCE_DIR) + "/samples/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// A horizontal line in each colour 0..7, one dot wide, on white: pen 8
// draws in colour 0 and pens 1 to 7 here in colours 1 to 7; the white one
// runs down across the others.
constexpr const char* kColourLines =
    "L 1000 2500 29000 2500 0 8\r\nL 1000 6000 29000 6000 0 1\r\n"
    "L 1000 9500 29000 9500 0 2\r\nL 1000 13500 29000 13500 0 3\r\n"
    "L 1000 17500 29000 17500 0 4\r\nL 1000 21500 29000 21500 0 5\r\n"
    "L 1000 24500 29000 24500 0 6\r\nL 15500 1000 15500 29000 0 7\r\n";

// The preview of a plot file as a run draws it.
GraphicsPlane PreviewOf(const std::string& plot, const char* left_margin, bool own_colours) {
  MemoryFileSystem files;
  files.files[kPlotName] = plot;
  ProgramState state = DefaultState();
  EXPECT_TRUE(ApplyAnswer(state, kLeftMargin, left_margin));
  if (own_colours) {
    for (int pen = 1; pen <= 7; ++pen) state.PenScreenColor[pen] = std::to_string(pen);
  }
  MemoryConsole console;
  SetUpPreview(console);
  PlaneDrawing drawing(console);
  ConvertPlotFile(state, files, drawing);
  return console.Plane();
}

// Checks every pixel of a decoded picture against the plane; returns the
// colour numbers seen.
std::set<int> ExpectPlaneColours(const DecodedPicture& picture, const GraphicsPlane& plane,
                                 int side) {
  std::set<int> seen;
  EXPECT_EQ(picture.error, "");
  EXPECT_EQ(picture.width, side);
  EXPECT_EQ(picture.height, side);
  if (!picture.error.empty() || picture.width != side || picture.height != side) return seen;
  int wrong = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int color =
          plane.Dot(kViewportLeftDot + ViewportDotOfPixel(x, side), ViewportDotOfPixel(y, side));
      seen.insert(color);
      if (picture.At(x, y) != Percent(color) && ++wrong <= 3) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") of colour " << color << " shows "
                      << picture.At(x, y)[0] << "," << picture.At(x, y)[1] << ","
                      << picture.At(x, y)[2];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  return seen;
}

TEST(ViewportPicture, EveryPixelShowsItsColourNumbersHue) {
  struct Page {
    const char* name;
    std::string plot;
    const char* left_margin;
    bool own_colours;
  };
  const Page pages[] = {
      {"chart", ReadSample("chart.V5"), "0", false},
      {"chart at left margin 500", ReadSample("chart.V5"), "500", false},
      {"chart at left margin -500", ReadSample("chart.V5"), "-500", false},
      {"a thin line of each colour", kColourLines, "0", true},
  };
  // xterm's usual cell, a larger and a smaller one (the smaller scales
  // down: some dots are left out, and each pixel still shows its dot).
  const std::array<std::array<int, 2>, 3> cells = {{{9, 19}, {10, 20}, {8, 16}}};
  for (const Page& page : pages) {
    const GraphicsPlane plane = PreviewOf(page.plot, page.left_margin, page.own_colours);
    for (const PictureProtocolRow& row : PictureProtocols()) {
      for (const auto& [width, height] : cells) {
        SCOPED_TRACE(std::string(page.name) + ", " + std::string(row.name) + ", cell " +
                     std::to_string(width) + " x " + std::to_string(height));
        const int side = ViewportPictureCells(width, height).side;
        const std::string sent = row.encode(ScaleViewport(plane, side));
        const DecodedPicture picture =
            row.protocol == PictureProtocol::kSixel ? DecodeSixel(sent) : DecodeKitty(sent);
        const std::set<int> seen = ExpectPlaneColours(picture, plane, side);
        if (page.own_colours && side >= kViewportDots) {
          EXPECT_EQ(seen.size(), 8u) << "a thin line was lost";
        }
      }
    }
  }
}

TEST(ViewportPicture, PixelsTakeTheDotUnderTheirCentre) {
  struct Case {
    int pixel;
    int side;
    int dot;
  };
  // clang-format off
  const Case cases[] = {
      {0, 400, 0}, {399, 400, 399},
      {0, 450, 0}, {8, 450, 7}, {9, 450, 8}, {449, 450, 399},  // 9 pixels for 8 dots
      {0, 800, 0}, {1, 800, 0}, {2, 800, 1}, {799, 800, 399},
      {0, 384, 0}, {383, 384, 399}, {12, 384, 13},  // scaled down, dot 12 is left out
      {0, 1, 200}, {3071, 3072, 399},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(ViewportDotOfPixel(c.pixel, c.side), c.dot) << c.pixel << " of " << c.side;
  }
}

// The smallest form: registers only for the colours used, each band's
// most frequent colour painted in one run, the others only up to their
// last column.
TEST(ViewportPicture, SixelBandsAreRunLengthCoded) {
  GraphicsPlane plane;
  for (int y = 0; y < kViewportDots; ++y) {
    for (int x = kViewportLeftDot; x < GraphicsPlane::kWidth; ++x) plane.SetDot(x, y, 7);
  }
  // Pixel (0, 0) of a picture of 12 x 12 shows dot 16 of each axis;
  // pixels 0..5 of row 7 (the second band's second row) show dots 16..183
  // of row 250.
  plane.SetDot(kViewportLeftDot + 16, 16, 4);
  for (int x = 0; x < 200; ++x) plane.SetDot(kViewportLeftDot + x, 250, 1);
  EXPECT_EQ(EncodeSixelPicture(ScaleViewport(plane, 12)),
            "\x1bP0;1;0q\"1;1;12;12#1;2;0;0;100#4;2;100;0;0#7;2;100;100;100"
            "#7!12~$#4@"
            "-#7!12~$#1!6A"
            "\x1b\\");
}

// A redraw sends a picture only where what it shows changed: the dots,
// the cell size, or cells of the picture that text covered.
TEST(ViewportPicture, RedrawSendsAPictureOnlyWhenItChanged) {
  for (const PictureProtocolRow& row : PictureProtocols()) {
    SCOPED_TRACE(std::string(row.name));
    MemoryConsole console;
    SetUpPreview(console);
    TextScreen screen;
    screen.Print("MORVA Previewer Ver 1.00", true);
    GraphicsPlane& plane = console.Plane();
    TerminalDrawing drawing(GraphicsPlane{});
    ViewportPainter painter(PreviewDisplay{row.protocol});
    const std::string start = row.protocol == PictureProtocol::kSixel ? "\x1bP" : "\x1b_Ga=T";
    const CellPixels cell{9, 19};

    TerminalDrawing::Bytes bytes = drawing.Draw(screen, plane, painter, {.full = true}, cell);
    EXPECT_EQ(bytes.text.find(start), std::string::npos) << "the picture in the text part";
    EXPECT_NE(bytes.text.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(bytes.text.find("MORVA Previewer Ver 1.00"), std::string::npos);
    EXPECT_EQ(Count(bytes.picture, start), 1);

    plane.SetDot(300, 100, plane.Dot(300, 100));  // a change that changes nothing
    bytes = drawing.Draw(screen, plane, painter, {}, cell);
    EXPECT_EQ(bytes.text + bytes.picture, "\x1b[?25l") << "only the cursor hidden";

    plane.SetDot(300, 100, 4);
    bytes = drawing.Draw(screen, plane, painter, {}, cell);
    EXPECT_EQ(Count(bytes.picture, start), 1) << "a dot changed";

    bytes = drawing.Draw(screen, plane, painter, {}, CellPixels{10, 20});
    EXPECT_EQ(Count(bytes.picture, start), 1) << "another cell size";

    screen.MoveCursor(5, 40);
    screen.Print("error", false);
    bytes = drawing.Draw(screen, plane, painter, {}, CellPixels{10, 20});
    EXPECT_EQ(Count(bytes.picture, start), 0);
    EXPECT_NE(bytes.text.find("error"), std::string::npos);
    screen.MoveCursor(5, 40);
    screen.Print("     ", false);
    bytes = drawing.Draw(screen, plane, painter, {}, CellPixels{10, 20});
    EXPECT_EQ(Count(bytes.picture, start), 1) << "cells the text took come back";
  }
}

}  // namespace
}  // namespace morva
