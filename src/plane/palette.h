// The eight colour numbers of the screen as RGB, for the terminal's picture
// of the graphics plane and for PNG files. Digital full-intensity colours,
// so the viewport is pure white, the grid cyan and the frame blue.
#pragma once

#include <array>
#include <cstdint>

namespace morva {

struct Rgb {
  uint8_t r;
  uint8_t g;
  uint8_t b;
};

constexpr int kPaletteSize = 8;

// Colour numbers 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 yellow, 7 white: bit 0 blue, bit 1 green, bit 2 red.
constexpr std::array<Rgb, kPaletteSize> kPalette = {{
    {0, 0, 0},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

// The RGB of a colour number; only its low three bits count.
constexpr Rgb PaletteColor(int color) { return kPalette[static_cast<size_t>(color & 7)]; }

}  // namespace morva
