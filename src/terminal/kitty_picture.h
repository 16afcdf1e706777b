// The viewport's pixels as a kitty graphics picture: a PNG file of the
// eight-colour palette, sent in base64 chunks, drawn at the cursor.
#pragma once

#include <string>

#include "terminal/viewport_pixels.h"

namespace morva {

// The base64 characters of one chunk; the protocol's largest, a multiple
// of four as every chunk but the last must be.
inline constexpr size_t kKittyChunkSize = 4096;

// The whole picture: its first chunk carries the keys (transmit and show
// a PNG, no replies, the cursor left where it is), the others continue
// it, the last with m=0. Error 57 when the PNG cannot be made.
std::string EncodeKittyPicture(const ViewportPixels& pixels);

}  // namespace morva
