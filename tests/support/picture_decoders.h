// Small decoders of the pictures the console sends, for the tests: a sixel
// sequence and a kitty picture (its chunks, base64 and PNG) back to pixels.
// Each checks the form as strictly as a terminal would need it and says
// what it found wrong.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morva {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  // Red, green and blue of each pixel row by row, in percent of full
  // intensity; -1 where nothing was drawn.
  std::vector<std::array<int, 3>> pixels;
  std::string error;  // empty when the picture was read whole and well formed

  const std::array<int, 3>& At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// One sixel sequence, DCS ... ST, with its raster attributes; a pixel
// painted outside them, a colour used before it is defined, or anything
// but the sequence is an error.
DecodedPicture DecodeSixel(std::string_view sequence);

// The chunks of one kitty picture (a=T, f=100): every chunk but the last
// a multiple of four base64 characters with m=1, the last with m=0.
DecodedPicture DecodeKitty(std::string_view chunks);

}  // namespace morva
