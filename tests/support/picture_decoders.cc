// The decoders: a sixel state machine of a colour, a band and a column,
// and base64 into libpng's simplified reader.
#include "support/picture_decoders.h"

#include <png.h>

#include <cstring>
#include <map>

namespace morva {
namespace {

constexpr std::array<int, 3> kUndrawn = {-1, -1, -1};

// A decimal number at `at`, which moves past it; -1 when there is none.
int ReadNumber(std::string_view text, size_t& at) {
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return -1;
  int n = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    n = n * 10 + (text[at] - '0');
    // Stops before n can overflow: it is at most 100000 ahead of a digit, so 1000009 is the
    // largest value formed.
    if (n > 100000) return -1;
    ++at;
  }
  return n;
}

int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Packs four 6-bit digits into 24 bits and cuts them into three bytes, less one for each '='.
// "TQ==" gives 19 and 16, group 0x4D0000, and so the single byte 0x4D. On false, bytes may hold
// the groups decoded so far.
bool Base64Decode(std::string_view text, std::string& bytes) {
  if (text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t group = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      int value = 0;
      // '=' counts as padding just in the last two places of the last group; elsewhere DigitValue
      // refuses it.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++pad;
      } else {
        if (pad > 0) return false;
        value = DigitValue(c);
        if (value < 0) return false;
      }
      group = (group << 6) | static_cast<uint32_t>(value);
    }
    bytes += static_cast<char>(group >> 16);
    if (pad < 2) bytes += static_cast<char>((group >> 8) & 0xFF);
    if (pad < 1) bytes += static_cast<char>(group & 0xFF);
  }
  return true;
}

DecodedPicture Failed(std::string error) {
  DecodedPicture picture;
  picture.error = std::move(error);
  return picture;
}

}  // namespace

// Checks the frame and the raster size, then walks the commands with a current colour, column and
// band. Pixels are kept as colour numbers and turned into percentages after the last command.
DecodedPicture DecodeSixel(std::string_view s) {
  constexpr std::string_view kStart = "\x1bP0;1;0q";
  if (s.substr(0, kStart.size()) != kStart) return Failed("no DCS 0;1;0 q at the start");
  if (s.size() < 2 || s.substr(s.size() - 2) != "\x1b\\") return Failed("no ST at the end");
  // The start ends in 'q', which the ST cannot overlap, so this length never goes below zero.
  const std::string_view body = s.substr(kStart.size(), s.size() - kStart.size() - 2);
  size_t at = 0;
  if (body.empty() || body[0] != '"') return Failed("no raster attributes");
  ++at;
  const int pan = ReadNumber(body, at);
  // A missing number comes back as -1 and is caught by the range test below, once the separators
  // are checked.
  if (at >= body.size() || body[at++] != ';') return Failed("raster attributes");
  const int pad = ReadNumber(body, at);
  if (at >= body.size() || body[at++] != ';') return Failed("raster attributes");
  const int width = ReadNumber(body, at);
  if (at >= body.size() || body[at++] != ';') return Failed("raster attributes");
  const int height = ReadNumber(body, at);
  if (pan != 1 || pad != 1 || width <= 0 || height <= 0) return Failed("raster attributes");
  DecodedPicture picture;
  picture.width = width;
  picture.height = height;
  std::vector<int> registers(static_cast<size_t>(width * height), -1);
  std::map<int, std::array<int, 3>> colors;
  int color = -1;
  int x = 0;
  int band = 0;
  while (at < body.size()) {
    const char c = body[at];
    if (c == '#') {
      ++at;
      const int number = ReadNumber(body, at);
      if (number < 0) return Failed("# without a number");
      // "#1;2;100;0;0" defines colour 1 as full red, 2 meaning RGB in percent, and selects it; a
      // bare "#1" just selects.
      if (at < body.size() && body[at] == ';') {
        ++at;
        std::array<int, 4> values{};
        for (size_t k = 0; k < 4; ++k) {
          if (k > 0 && (at >= body.size() || body[at++] != ';')) return Failed("colour definition");
          values[k] = ReadNumber(body, at);
        }
        if (values[0] != 2 || values[1] > 100 || values[2] > 100 || values[3] > 100 ||
            values[1] < 0 || values[2] < 0 || values[3] < 0) {
          return Failed("colour definition");
        }
        colors[number] = {values[1], values[2], values[3]};
      } else if (!colors.contains(number)) {
        return Failed("colour " + std::to_string(number) + " used before it is defined");
      }
      color = number;
      continue;
    }
    // Back to the left edge of the same band, so that another colour can be laid over it.
    if (c == '$') {
      x = 0;
      ++at;
      continue;
    }
    if (c == '-') {
      x = 0;
      ++band;
      ++at;
      continue;
    }
    // "!5~" stands for five columns of '~'; without '!' the sixel is painted once.
    int count = 1;
    if (c == '!') {
      ++at;
      count = ReadNumber(body, at);
      if (count <= 0 || at >= body.size()) return Failed("! without a count");
    }
    const char sixel = body[at++];
    if (sixel < '?' || sixel > '~') return Failed(std::string("stray byte ") + sixel);
    if (color < 0) return Failed("pixels before a colour");
    // Six bits, the lowest for the top row: 'A' is 2, so in band 2 it paints y = 13 alone.
    const int bits = sixel - '?';
    for (int k = 0; k < count; ++k, ++x) {
      for (int row = 0; row < 6; ++row) {
        // A clear bit leaves earlier paint alone and may lie outside the raster, which lets a
        // height that is no multiple of six pass.
        if ((bits & (1 << row)) == 0) continue;
        const int y = band * 6 + row;
        if (x >= width || y >= height) return Failed("a pixel outside the raster");
        registers[static_cast<size_t>(y * width + x)] = color;
      }
    }
  }
  picture.pixels.assign(registers.size(), kUndrawn);
  for (size_t i = 0; i < registers.size(); ++i) {
    // A number defined twice gives its last definition to all its pixels.
    if (registers[i] >= 0) picture.pixels[i] = colors[registers[i]];
  }
  return picture;
}

// Takes one chunk off the front per pass, joins the base64 and decodes it after the last chunk.
DecodedPicture DecodeKitty(std::string_view s) {
  std::string text;
  bool first = true;
  bool ended = false;
  while (!s.empty()) {
    if (ended) return Failed("a chunk after m=0");
    if (s.substr(0, 3) != "\x1b_G") return Failed("a chunk without APC G");
    const size_t semicolon = s.find(';');
    const size_t end = s.find("\x1b\\");
    if (semicolon == std::string_view::npos || end == std::string_view::npos || end < semicolon) {
      return Failed("a chunk without keys or ST");
    }
    const std::string_view keys = s.substr(3, semicolon - 3);
    const std::string_view data = s.substr(semicolon + 1, end - semicolon - 1);
    if (first && keys.substr(0, 15) != "a=T,f=100,q=2,C")
      return Failed("first keys: " + std::string(keys));
    if (!first && keys.size() != 3) return Failed("keys of a later chunk: " + std::string(keys));
    // Keys have at least three characters here: 15 matched in the first chunk, exactly three in a
    // later one.
    if (keys.substr(keys.size() - 3) == "m=0") {
      ended = true;
    } else if (keys.substr(keys.size() - 3) != "m=1" || data.size() % 4 != 0) {
      return Failed("a chunk that is not the last: " + std::string(keys));
    }
    if (data.size() > 4096) return Failed("a chunk of more than 4096 bytes");
    text += data;
    first = false;
    s.remove_prefix(end + 2);
  }
  if (!ended) return Failed("no chunk with m=0");
  std::string png;
  if (!Base64Decode(text, png)) return Failed("not base64");
  png_image image;
  // libpng's simplified reader wants the struct zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
    return Failed(std::string("not a PNG: ") + image.message);
  }
  // Set after the header is read and before PNG_IMAGE_SIZE, which works from width, height and
  // format.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    return Failed(std::string("PNG: ") + image.message);
  }
  DecodedPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(static_cast<size_t>(picture.width * picture.height));
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    // Adding 127 rounds to the nearest percent, the scale DecodeSixel uses: 129 becomes 13027 /
    // 255 = 51.
    for (size_t k = 0; k < 3; ++k) picture.pixels[i][k] = (rgb[i * 3 + k] * 100 + 127) / 255;
  }
  return picture;
}

}  // namespace morva
