// Fuzz target for the playing of a GRA file: any bytes after the old
// form's first line, read by Ngraph's rules and drawn as SVG and with
// cairo on a small picture. No crash, no undefined behaviour, and the SVG
// written is the same whatever the cuts the file arrives in.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "render/cairo_gra_device.h"
#include "render/gra_page_reader.h"
#include "render/render_gra_file.h"
#include "render/svg_gra_device.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

class StringWriter : public morva::ByteWriter {
 public:
  void Write(const char* data, size_t size) override { text.append(data, size); }
  void Close() override {}
  void KeepPartial() override {}
  std::string text;
};

std::string Svg(std::string_view file, size_t part) {
  StringWriter writer;
  morva::SvgGraDevice device(writer);
  morva::GraPageReader reader(device);
  for (size_t at = 0; at < file.size(); at += part) reader.Add(file.substr(at, part));
  reader.Finish();
  device.Finish();
  return writer.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file =
      " Ngraph GRA file\r\nfuzz\r\n" + std::string(reinterpret_cast<const char*>(data), size);
  Check(Svg(file, file.size() + 1) == Svg(file, 3));
  // A picture of 40 x 60 dots: the page at 5 dpi.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 60);
  cairo_t* cairo = cairo_create(surface);
  {
    morva::CairoGraDevice device(cairo, 5 / 2540.0);
    morva::GraPageReader reader(device);
    reader.Add(file);
    reader.Finish();
    device.Flush();
  }
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  morva::ReleaseDrawingLibraries();
  return 0;
}
