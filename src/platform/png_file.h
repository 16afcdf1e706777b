// A picture of the preview as a PNG file: the 400 x 400 viewport of the
// graphics plane, each dot a square of scale x scale pixels.
#pragma once

#include <string_view>

namespace morva {

class GraphicsPlane;

constexpr int kMinPngScale = 1;
constexpr int kMaxPngScale = 4;

// Writes dots 240..639 x 0..399 to the file (Shift-JIS name), replacing it.
// The picture goes to a temporary file in the same folder that is renamed
// over the name only when complete, so a failure leaves no broken PNG. A
// scale outside 1..4 is error 5; a file that cannot be written is the
// operating system's error.
void WritePreviewPng(const GraphicsPlane& plane, int scale, std::string_view sjis_path);

}  // namespace morva
