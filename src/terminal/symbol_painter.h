// The preview viewport (plane dots 240..639 x 0..399) as the 50 x 25 text
// cells of a terminal that shows no pictures, painted from the plane's eight
// flat colours: Braille patterns (2 x 4 dots a cell), sextants (2 x 3) or
// half blocks (1 x 2), each cell in one colour on another.
#pragma once

#include "platform/graphics_plane.h"
#include "terminal/symbol_style.h"
#include "terminal/terminal_renderer.h"

namespace morva {

void PaintViewportSymbols(const GraphicsPlane& plane, SymbolStyle style, ViewportSymbols& cells);

}  // namespace morva
