// The kitty encoder: the PNG from libpng, cut into escape sequences of
// base64 text.
#include "terminal/kitty_picture.h"

#include <cstdint>

#include "plane/png_file.h"

namespace morva {
namespace {

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    // The uint8_t cast comes first because char may be signed: a byte of 0x80 or more would
    // sign-extend and spoil the group's upper bits.
    uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
    if (left > 1) group |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    if (left > 2) group |= static_cast<uint8_t>(bytes[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    // Missing bytes leave zero bits in the group and become "=": four input bytes give eight
    // characters, the last two "==".
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

}  // namespace

std::string EncodeKittyPicture(const ViewportPixels& pixels) {
  const std::string text = Base64(EncodePalettePng(pixels.colors, pixels.side, pixels.side));
  std::string out;
  // 32 bytes cover a chunk's framing: the first chunk, the longest, needs 27.
  out.reserve(text.size() + (text.size() / kKittyChunkSize + 1) * 32);
  for (size_t start = 0; start < text.size(); start += kKittyChunkSize) {
    // With >=, a text of exactly 8192 characters ends at its second chunk with m=0, without an
    // empty third.
    const bool last = start + kKittyChunkSize >= text.size();
    out += start == 0 ? "\x1b_Ga=T,f=100,q=2,C=1," : "\x1b_G";
    out += last ? "m=0;" : "m=1;";
    out.append(text, start, kKittyChunkSize);
    out += "\x1b\\";
  }
  return out;
}

}  // namespace morva
