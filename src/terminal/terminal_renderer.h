// Turns the text screen (and the preview graphics behind its blank cells)
// into what a UTF-8 terminal shows, and that into ANSI escape sequences that
// change only the cells that differ from the frame shown before; the
// sequences themselves come from terminal_sequences.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "plane/viewport_geometry.h"
#include "platform/text_screen.h"

namespace morva {

// One terminal cell as shown.
struct ShownCell {
  std::string glyph = " ";  // UTF-8; empty when the wide glyph to the left covers it
  uint8_t fg = 7;           // ANSI colour index 0..7, or kTerminalColour
  uint8_t bg = 0;
  bool reverse = false;
  bool blink = false;
  bool image = false;  // left to a pixel image drawn on its own

  bool operator==(const ShownCell&) const = default;
};
using ShownFrame = std::array<ShownCell, kScreenRows * kScreenColumns>;

// A viewport cell of graphics drawn with symbols.
struct SymbolCell {
  std::string glyph = " ";
  uint8_t fg = 0;  // ANSI colour index
  uint8_t bg = 0;
};
using ViewportSymbols = std::array<SymbolCell, kViewportRows * kViewportColumns>;

// The ANSI colour index of a colour number 0..7 (blue 1, red 4 on this
// machine; red 1, blue 4 in ANSI).
uint8_t AnsiColor(int color);

// The index whose colour codes (39, 49) give the terminal's own foreground
// and background colours.
inline constexpr uint8_t kTerminalColour = 9;

// The colours of the text: the screen's, or the terminal's own (NO_COLOR),
// reverse video and blinking kept. The preview keeps its colours either
// way: they are the drawing's.
enum class TextColours { kScreen, kTerminal };

// How the graphics show in the frame: not at all, as symbols in the blank
// viewport cells, or as a pixel image under them.
enum class GraphicsMode { kNone, kSymbols, kImage };

// The frame of the screen; `symbols` is used in kSymbols mode.
ShownFrame ComposeFrame(const TextScreen& screen, GraphicsMode mode, const ViewportSymbols* symbols,
                        TextColours text_colours = TextColours::kScreen);

// The escape sequences that change the terminal from `before` to `after`;
// with no `before` every cell is drawn. Cells are placed by cursor moves so
// every frame character stays at its column whatever width the terminal
// gives it; colour codes appear only where they change.
std::string RenderFrame(const ShownFrame* before, const ShownFrame& after);

// East Asian wide code points, shown in two terminal columns.
bool IsWideCodePoint(uint32_t code);

}  // namespace morva
