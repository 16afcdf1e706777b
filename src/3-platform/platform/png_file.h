// A picture of the preview as a PNG file: the 400 x 400 viewport of the
// graphics plane, each dot a square of scale x scale pixels.
#pragma once

#include <string_view>

#include "file_system.h"

namespace morva {

class GraphicsPlane;

constexpr int kMinPngScale = 1;
constexpr int kMaxPngScale = 4;

// Writes dots 240..639 x 0..399 to the file (Shift-JIS name) through the
// file system, created new or replaced as `mode` says. The picture is
// composed whole first, so a failure of the encoder writes nothing, and a
// file that could not be written whole is removed. A scale
// outside 1..4 is error 5; a file that cannot be written is the operating
// system's error.
void WritePreviewPng(const GraphicsPlane& plane, int scale, FileSystem& files,
                     std::string_view sjis_name, WriteMode mode);

}  // namespace morva
