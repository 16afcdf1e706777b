// The sixel encoder. The picture is drawn with "pixels of a zero bit stay
// as they are" (the second parameter 1), so a colour painted later in a
// band covers the band's fill where its bits are set, and the fill needs
// no holes. Aspect 1:1 and the size come in the raster attributes.
#include "terminal/sixel_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "plane/palette.h"

namespace morva {
namespace {

constexpr int kBandRows = 6;

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// `count` columns of the sixel character of `bits`.
void AppendRun(std::string& out, uint8_t bits, int count) {
  const char sixel = static_cast<char>('?' + bits);
  if (count > 3) {
    out += '!';
    AppendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

// The columns of one colour in a band, up to its last set column.
void AppendColumns(std::string& out, const std::vector<uint8_t>& columns) {
  size_t end = columns.size();
  while (end > 0 && columns[end - 1] == 0) --end;
  size_t start = 0;
  while (start < end) {
    size_t next = start + 1;
    while (next < end && columns[next] == columns[start]) ++next;
    AppendRun(out, columns[start], static_cast<int>(next - start));
    start = next;
  }
}

// A colour number's register, in percent of full intensity.
void AppendRegister(std::string& out, int color) {
  const Rgb rgb = PaletteColor(color);
  out += '#';
  AppendNumber(out, color);
  out += ";2";
  for (const uint8_t value : {rgb.r, rgb.g, rgb.b}) {
    out += ';';
    AppendNumber(out, (value * 100 + 127) / 255);
  }
}

}  // namespace

std::string EncodeSixelPicture(const ViewportPixels& pixels) {
  const int side = pixels.side;
  const size_t width = static_cast<size_t>(side);
  std::string out = "\x1bP0;1;0q\"1;1;";
  AppendNumber(out, side);
  out += ';';
  AppendNumber(out, side);
  std::array<bool, kPaletteSize> used{};
  for (const uint8_t color : pixels.colors) used[color & 7] = true;
  for (int color = 0; color < kPaletteSize; ++color) {
    if (used[static_cast<size_t>(color)]) AppendRegister(out, color);
  }
  std::array<std::vector<uint8_t>, kPaletteSize> columns;
  for (std::vector<uint8_t>& bits : columns) bits.resize(width);
  for (int top = 0; top < side; top += kBandRows) {
    const int rows = std::min(kBandRows, side - top);
    std::array<size_t, kPaletteSize> count{};
    for (std::vector<uint8_t>& bits : columns) std::fill(bits.begin(), bits.end(), 0);
    for (int row = 0; row < rows; ++row) {
      const uint8_t* line = pixels.colors.data() + static_cast<size_t>(top + row) * width;
      const auto bit = static_cast<uint8_t>(1 << row);
      for (size_t x = 0; x < width; ++x) {
        const size_t color = line[x] & 7;
        columns[color][x] |= bit;
        ++count[color];
      }
    }
    size_t fill = 0;
    for (size_t color = 1; color < kPaletteSize; ++color) {
      if (count[color] > count[fill]) fill = color;
    }
    if (top > 0) out += '-';
    out += '#';
    AppendNumber(out, static_cast<int>(fill));
    AppendRun(out, static_cast<uint8_t>((1 << rows) - 1), side);
    for (size_t color = 0; color < kPaletteSize; ++color) {
      if (color == fill || count[color] == 0) continue;
      out += "$#";
      AppendNumber(out, static_cast<int>(color));
      AppendColumns(out, columns[color]);
    }
  }
  out += "\x1b\\";
  return out;
}

}  // namespace morva
