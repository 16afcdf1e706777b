// Writes the preview PNG through libpng's simplified API as an 8-colour
// palette image, with nearest-neighbour scaling, composed in memory and
// written through the file system like every other file.
#include "plane/png_file.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plane/palette.h"
#include "plane/plane_raster.h"
#include "platform/graphics_plane.h"
#include "text/error.h"

namespace morva {

namespace {

constexpr const char* kRoutine = "WritePreviewPng";

// The viewport as palette indices, each dot repeated scale times both ways.
std::vector<uint8_t> ScaledViewport(const GraphicsPlane& plane, int scale) {
  const PlaneViewport& view = kPreviewViewport;
  const int dots_wide = view.DotsWide();
  const int dots_high = view.DotsHigh();
  const size_t width = static_cast<size_t>(dots_wide * scale);
  std::vector<uint8_t> pixels(width * static_cast<size_t>(dots_high * scale));
  for (int y = 0; y < dots_high; ++y) {
    uint8_t* row = pixels.data() + static_cast<size_t>(y * scale) * width;
    const uint8_t* source = plane.Dots() + (view.top + y) * GraphicsPlane::kWidth + view.left;
    for (int x = 0; x < dots_wide; ++x) {
      std::memset(row + x * scale, source[x] & 7, static_cast<size_t>(scale));
    }
    for (int copy = 1; copy < scale; ++copy)
      std::memcpy(row + static_cast<size_t>(copy) * width, row, width);
  }
  return pixels;
}

}  // namespace

// The PNG file's bytes, composed whole before the file is opened, so a
// failure of libpng never leaves a broken picture.
std::string EncodePalettePng(const std::vector<uint8_t>& pixels, int width, int height) {
  png_color colormap[kPaletteSize];
  for (int i = 0; i < kPaletteSize; ++i) {
    const Rgb rgb = PaletteColor(i);
    colormap[i] = png_color{rgb.r, rgb.g, rgb.b};
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kPaletteSize;
  // Room for the largest file the image can give, so it is compressed once.
  std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(image), '\0');
  png_alloc_size_t size = bytes.size();
  const bool ok =
      png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, colormap) != 0;
  bytes.resize(size);
  if (!ok) {
    std::string detail = image.message[0] != '\0' ? image.message : "libpng failed";
    png_image_free(&image);
    RaiseError(kDeviceIoError, kRoutine, std::move(detail));
  }
  return bytes;
}

void WritePreviewPng(const GraphicsPlane& plane, int scale, FileSystem& files, const FileName& name,
                     WriteMode mode) {
  if (scale < kMinPngScale || scale > kMaxPngScale) RaiseError(kIllegalArgument, kRoutine);
  const int width = kPreviewViewport.DotsWide() * scale;
  const int height = kPreviewViewport.DotsHigh() * scale;
  const std::string bytes = EncodePalettePng(ScaledViewport(plane, scale), width, height);
  // A picture that fails on the way is not left: the writer is dropped, and
  // the earlier file stays as it was.
  std::unique_ptr<ByteWriter> file = files.OpenForWriting(name, mode);
  file->Write(bytes.data(), bytes.size());
  file->Close();
}

}  // namespace morva
