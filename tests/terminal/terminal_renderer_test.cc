// The terminal renderer: glyphs and colours of cells, the second column of
// frame characters, and escape sequences only where something changed.
#include "terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include "platform/graphics_plane.h"
#include "support/occurrence_count.h"
#include "terminal/terminal_graphics.h"
#include "text/encoding.h"

namespace morva {
namespace {

const ShownCell& At(const ShownFrame& frame, int row, int column) {
  return frame[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
}

TEST(TerminalRenderer, FrameCharactersKeepBoxesClosed) {
  TextScreen screen;
  screen.SetColor(3);
  // ┌─┐ over │ │ over └─┘, each character two columns.
  screen.Print(Sjis("┌─┐"), true);
  screen.Print(Sjis("│  │"), true);
  screen.Print(Sjis("└─┘"), true);
  const ShownFrame frame = ComposeFrame(screen, GraphicsMode::kNone, nullptr);
  struct Case {
    int row;
    const char* columns[6];  // what columns 1..6 show
  };
  // clang-format off
  const Case cases[] = {
      {1, {"┌", "─", "─", "─", "┐", " "}},
      {2, {"│", " ", " ", " ", "│", " "}},
      {3, {"└", "─", "─", "─", "┘", " "}},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (int column = 1; column <= 6; ++column) {
      EXPECT_EQ(At(frame, c.row, column).glyph, c.columns[column - 1]) << c.row << "," << column;
      EXPECT_EQ(At(frame, c.row, column).fg, 6) << "cyan is ANSI 6";
    }
  }
  // After a glyph whose width a terminal may see differently, the next cell
  // is placed by a cursor move, so the right-hand corner lands on column 5.
  const std::string out = RenderFrame(nullptr, frame);
  EXPECT_NE(out.find("\x1b[1;5H┐"), std::string::npos);
  EXPECT_NE(out.find("\x1b[2;1H\x1b[0;36;40m│\x1b[2;2H   │\x1b[2;6H "), std::string::npos);
}

TEST(TerminalRenderer, ColoursMapToAnsiAndAreEmittedOnlyOnChange) {
  struct Case {
    int color;
    uint8_t fg;
    bool reverse, blink;
  };
  const Case cases[] = {{0, 0, false, false}, {1, 4, false, false}, {4, 1, false, false},
                        {11, 6, true, false}, {27, 6, true, true},  {30, 3, true, true}};
  for (const Case& c : cases) {
    TextScreen screen;
    screen.SetColor(c.color);
    screen.Print("x", false);
    const ShownFrame frame = ComposeFrame(screen, GraphicsMode::kNone, nullptr);
    const ShownCell& cell = At(frame, 1, 1);
    EXPECT_EQ(cell.fg, c.fg) << c.color;
    EXPECT_EQ(cell.reverse, c.reverse) << c.color;
    EXPECT_EQ(cell.blink, c.blink) << c.color;
  }

  TextScreen screen;
  screen.SetColor(7);
  screen.Print("abc", false);
  screen.SetColor(29);
  screen.Print("de", false);
  const std::string out = RenderFrame(nullptr, ComposeFrame(screen, GraphicsMode::kNone, nullptr));
  // One style for the run "abc" and the blanks after a row, one for "de".
  EXPECT_NE(out.find("\x1b[0;37;40mabc"), std::string::npos);
  EXPECT_NE(out.find("\x1b[0;35;40;7;5mde"), std::string::npos);
  EXPECT_EQ(out.find('\a'), std::string::npos);
}

// NO_COLOR: the text in the terminal's own colours, with reverse video and
// blinking as the screen has them; the preview's symbols keep the drawing's
// colours.
TEST(TerminalRenderer, TerminalTextColoursKeepReverseAndThePreview) {
  GraphicsPlane plane;
  for (int y = 0; y < 400; ++y) {
    for (int x = 240; x < 640; ++x) plane.SetDot(x, y, 4);
  }
  ViewportSymbols symbols;
  ViewportPainter(false).PaintSymbols(plane, symbols);
  TextScreen screen;
  screen.SetColor(6);
  screen.Print("plain", false);
  screen.SetColor(14);
  screen.Print("asked", false);
  screen.SetColor(29);
  screen.Print("blinks", false);
  const ShownFrame frame =
      ComposeFrame(screen, GraphicsMode::kSymbols, &symbols, TextColours::kTerminal);
  const std::string out = RenderFrame(nullptr, frame);
  EXPECT_NE(out.find("\x1b[0;39;49mplain"), std::string::npos);
  EXPECT_NE(out.find("\x1b[0;39;49;7masked"), std::string::npos);
  EXPECT_NE(out.find("\x1b[0;39;49;7;5mblinks"), std::string::npos);
  // A blank text cell of the viewport shows the drawing in its colour.
  const ShownCell& picture = At(frame, 5, 45);
  EXPECT_EQ(picture.glyph, symbols[4 * 50 + 14].glyph);
  EXPECT_EQ(picture.glyph == " " ? picture.bg : picture.fg, AnsiColor(4));
}

TEST(TerminalRenderer, RedrawsOnlyChangedCells) {
  TextScreen screen;
  screen.Print("hello", false);
  const ShownFrame before = ComposeFrame(screen, GraphicsMode::kNone, nullptr);
  EXPECT_EQ(RenderFrame(&before, before), "");

  screen.MoveCursor(10, 20);
  screen.Print("Z", false);
  const std::string out = RenderFrame(&before, ComposeFrame(screen, GraphicsMode::kNone, nullptr));
  EXPECT_EQ(out, "\x1b[10;20H\x1b[0;37;40mZ\x1b[0m");
}

TEST(TerminalRenderer, ControlCharactersNeverReachTheTerminal) {
  TextScreen screen;
  screen.Print("a\x1b[2Jb\x80", false);
  const std::string out = RenderFrame(nullptr, ComposeFrame(screen, GraphicsMode::kNone, nullptr));
  EXPECT_EQ(Count(out, "\x1b[2J"), 0);
  EXPECT_EQ(out.find("\xc2\x80"), std::string::npos);
}

TEST(TerminalRenderer, GraphicsShowThroughBlankCellsOfTheViewport) {
  GraphicsPlane plane;
  for (int y = 0; y < 400; ++y) {
    for (int x = 240; x < 640; ++x) plane.SetDot(x, y, 7);
  }
  ViewportPainter painter(false);
  ViewportSymbols symbols;
  painter.PaintSymbols(plane, symbols);
  for (const SymbolCell& cell : symbols) {
    // A white square: every cell white, as a blank on white or a full block in white.
    EXPECT_TRUE(cell.glyph == " " ? cell.bg == 7 : cell.fg == 7) << cell.glyph;
  }

  TextScreen screen;
  screen.MoveCursor(5, 40);
  screen.Print("T", false);
  screen.SetColor(15);
  screen.MoveCursor(6, 40);
  screen.Print(" ", false);
  const ShownFrame frame = ComposeFrame(screen, GraphicsMode::kSymbols, &symbols);
  EXPECT_EQ(At(frame, 5, 40).glyph, "T");  // text stays on top
  EXPECT_TRUE(At(frame, 6, 40).reverse);   // a reverse blank hides the graphics
  EXPECT_EQ(At(frame, 5, 41).glyph, symbols[4 * 50 + 10].glyph);  // blank cells show the plane
  EXPECT_EQ(At(frame, 5, 30).glyph, " ");  // left of the viewport: no graphics
  EXPECT_EQ(At(frame, 5, 30).bg, 0);

  const ShownFrame image = ComposeFrame(screen, GraphicsMode::kImage, nullptr);
  EXPECT_TRUE(At(image, 5, 41).image);
  EXPECT_FALSE(At(image, 5, 40).image);
}

// Symbols show two colours a cell; a figure of one-dot lines on the white
// page must still show in its colour, not average away into the white.
TEST(TerminalRenderer, ThinLinesKeepTheirColourInSymbols) {
  GraphicsPlane plane;
  for (int y = 0; y < 400; ++y) {
    for (int x = 240; x < 640; ++x) plane.SetDot(x, y, 7);
  }
  for (int k = 0; k < 400; ++k) plane.SetDot(240 + k, k, 4);  // red diagonal, one dot wide
  ViewportPainter painter(false);
  ViewportSymbols symbols;
  painter.PaintSymbols(plane, symbols);
  for (int row = 0; row < 25; ++row) {
    bool red = false;
    for (int column = 0; column < 50; ++column) {
      const SymbolCell& cell = symbols[static_cast<size_t>(row * 50 + column)];
      // The cells carry the terminal's own colour numbers.
      red = red || (cell.glyph != " " && cell.fg == AnsiColor(4)) || cell.bg == AnsiColor(4);
    }
    EXPECT_TRUE(red) << "row " << row;
  }
}

}  // namespace
}  // namespace morva
