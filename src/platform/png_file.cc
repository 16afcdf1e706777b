// Writes the preview PNG through libpng's simplified API as an 8-colour
// palette image, with nearest-neighbour scaling, via a temporary file.
#include "platform/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/graphics_plane.h"
#include "platform/os_error.h"
#include "platform/palette.h"
#include "platform/plane_raster.h"
#include "text/error.h"

namespace morva {

namespace {

constexpr const char* kRoutine = "WritePreviewPng";

// The operating system's error for the file, numbered as every other
// file error, with the file's name in the detail.
[[noreturn]] void RaiseFileError(int errno_value, std::string_view detail) {
  const int cause = errno_value != 0 ? errno_value : EIO;  // libpng without errno
  MorvaError error(ErrorNumberFromErrno(cause), std::string(kRoutine));
  error.SetDetail(std::string(detail) + ": " + std::strerror(cause));
  throw error;
}

// The folder part of a path with its final "/", or "" for the current folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a new file beside the target, never one that exists; returns its
// descriptor and fills in its name.
int CreateTemporary(const std::string& folder, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + ".morva-png-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
           ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The viewport as palette indices, each dot repeated scale times both ways.
std::vector<uint8_t> ScaledViewport(const GraphicsPlane& plane, int scale) {
  const PlaneViewport& view = kPreviewViewport;
  const int dots_wide = view.right - view.left + 1;
  const int dots_high = view.bottom - view.top + 1;
  const size_t width = static_cast<size_t>(dots_wide * scale);
  std::vector<uint8_t> pixels(width * static_cast<size_t>(dots_high * scale));
  for (int y = 0; y < dots_high; ++y) {
    uint8_t* row = pixels.data() + static_cast<size_t>(y * scale) * width;
    const uint8_t* source = plane.Dots() + (view.top + y) * GraphicsPlane::kWidth + view.left;
    for (int x = 0; x < dots_wide; ++x) {
      std::memset(row + x * scale, source[x] & 7, static_cast<size_t>(scale));
    }
    for (int copy = 1; copy < scale; ++copy) std::memcpy(row + copy * width, row, width);
  }
  return pixels;
}

// Writes the PNG to an open file; an empty result means success.
std::string WritePng(FILE* file, const std::vector<uint8_t>& pixels, int width, int height) {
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
  errno = 0;
  if (png_image_write_to_stdio(&image, file, 0, pixels.data(), 0, colormap) == 0) {
    std::string message = image.message;
    png_image_free(&image);
    return message.empty() ? std::string("libpng failed") : message;
  }
  return std::string();
}

}  // namespace

void WritePreviewPng(const GraphicsPlane& plane, int scale, std::string_view sjis_path) {
  if (scale < kMinPngScale || scale > kMaxPngScale) RaiseError(kIllegalArgument, kRoutine);
  const std::string path = SjisToUtf8(sjis_path);
  const int width = (kPreviewViewport.right - kPreviewViewport.left + 1) * scale;
  const int height = (kPreviewViewport.bottom - kPreviewViewport.top + 1) * scale;
  const std::vector<uint8_t> pixels = ScaledViewport(plane, scale);

  std::string temporary;
  const int fd = CreateTemporary(FolderOf(path), temporary);
  if (fd < 0) RaiseFileError(errno, path);
  FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int saved = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    RaiseFileError(saved, path);
  }
  const std::string failure = WritePng(file, pixels, width, height);
  int saved = errno;
  bool ok = failure.empty();
  if (ok && (std::fflush(file) != 0 || ::fsync(fd) != 0)) {
    saved = errno;
    ok = false;
  }
  if (std::fclose(file) != 0 && ok) {
    saved = errno;
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    saved = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    RaiseFileError(saved, failure.empty() ? path : path + ": " + failure);
  }
}

}  // namespace morva
