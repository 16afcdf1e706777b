// A picture of the preview as a PNG file: the 400 x 400 viewport of the
// graphics plane, each dot a square of scale x scale pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace morva {

class GraphicsPlane;

constexpr int kMinPngScale = 1;
constexpr int kMaxPngScale = 4;

// Writes dots 240..639 x 0..399 to the file `name` through the
// file system, created new or replaced as `mode` says. The picture is
// composed whole first, so a failure of the encoder writes nothing, and a
// file that could not be written whole is removed. A scale
// outside 1..4 is error 5; a file that cannot be written is the operating
// system's error.
// The bytes of a PNG file of `width` x `height` pixels of colour numbers
// 0..7, an image of the eight-colour palette. Error 57 when libpng fails.
std::string EncodePalettePng(const std::vector<uint8_t>& pixels, int width, int height);

void WritePreviewPng(const GraphicsPlane& plane, int scale, FileSystem& files, const FileName& name,
                     WriteMode mode);

}  // namespace morva
