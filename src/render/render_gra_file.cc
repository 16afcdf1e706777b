/*
 * Opens the GRA file, draws it through a device chosen by the format, and closes the picture only
 * when the result reports the old form. SVG goes straight to the writer; PDF and PNG go through
 * cairo, whose output comes back by way of WriteToSink. Cairo is C code, so an exception of the
 * writer is parked in the Sink and raised again by Check once cairo has returned. Writer, sink and
 * surface are made in that order, because a surface may still write while it is being destroyed.
 */
#include "render/render_gra_file.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <exception>
#include <memory>

// The tests and fuzz targets that draw pages link this file.
#include "platform/leak_check_hooks.h"
#include "render/cairo_gra_device.h"
#include "render/svg_gra_device.h"

namespace morva {
namespace {

constexpr std::string_view kRoutine = "RenderGraFile";
// The A4 page of Ngraph's output, in 0.01 mm.
constexpr int kPageWidth = 21000;
constexpr int kPageHeight = 29700;
constexpr int kPdfDpi = 72;  // PDF units are points
// Ngraph's device units per inch: 0.01 mm.
constexpr double kUnitsPerInch = 2540.0;

// Where cairo's output goes: the writer, with its error kept to be raised
// once cairo has returned.
struct Sink {
  ByteWriter& file;
  std::exception_ptr error;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  Sink& sink = *static_cast<Sink*>(closure);
  // After one failure no more bytes reach the writer, and the first exception is the one kept.
  if (sink.error) return CAIRO_STATUS_WRITE_ERROR;
  try {
    sink.file.Write(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    sink.error = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

void Check(cairo_status_t status, const Sink& sink) {
  // The parked exception goes first: it is the cause, where cairo's status would only say that
  // writing failed.
  if (sink.error) std::rethrow_exception(sink.error);
  if (status != CAIRO_STATUS_SUCCESS) {
    RaiseError(kOutOfMemory, kRoutine, cairo_status_to_string(status));
  }
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDeleter {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Cairo = std::unique_ptr<cairo_t, CairoDeleter>;

GraPageResult DrawWithCairo(ByteReader& gra, cairo_surface_t* surface, double dots,
                            bool white_page) {
  Cairo cairo(cairo_create(surface));
  // cairo_create hands back an object in an error state rather than null, so the status has to be
  // tested.
  if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) {
    RaiseError(kOutOfMemory, kRoutine, cairo_status_to_string(cairo_status(cairo.get())));
  }
  // A new RGB24 image is all zero, which is black, so the PNG needs its paper painted first.
  if (white_page) {
    cairo_set_source_rgb(cairo.get(), 1, 1, 1);
    cairo_paint(cairo.get());
    cairo_new_path(cairo.get());
  }
  cairo_set_source_rgb(cairo.get(), 0, 0, 0);
  GraPageResult result;
  {
    CairoGraDevice device(cairo.get(), dots);
    result = DrawGraFile(gra, device);
    // Flush comes before the status is read, so that an error it causes is seen as well.
    device.Flush();
  }
  // A cairo context keeps its first error, so one test covers the whole page.
  if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) {
    RaiseError(kOutOfMemory, kRoutine, cairo_status_to_string(cairo_status(cairo.get())));
  }
  return result;
}

}  // namespace

// Fractions of a dot are cut off: at 100 dpi the page is 826.77 by 1169.29 dots, giving 826 by
// 1169.
int RenderedPageWidth(int dpi) { return static_cast<int>(kPageWidth * dpi / 25.4 / 100); }
int RenderedPageHeight(int dpi) { return static_cast<int>(kPageHeight * dpi / 25.4 / 100); }

GraPageResult RenderGraFile(FileSystem& files, const FileName& gra, const FileName& picture,
                            WriteMode mode, RenderFormat format, int dpi) {
  // The range is tested for each format, although only PNG goes on to use the value.
  if (dpi < kMinRenderDpi || dpi > kMaxRenderDpi) RaiseError(kIllegalArgument, kRoutine);
  // Opened before the picture, so a GRA file that cannot be read raises its error while the
  // picture is untouched.
  std::unique_ptr<ByteReader> reader = files.OpenRegularFileForReading(gra);
  if (reader == nullptr) RaiseError(kBadFileNameOrNumber, kRoutine, "no regular file");
  std::unique_ptr<ByteWriter> writer = files.OpenForWriting(picture, mode);
  Sink sink{*writer, nullptr};
  GraPageResult result;
  switch (format) {
    case RenderFormat::kSvg: {
      SvgGraDevice device(*writer);
      result = DrawGraFile(*reader, device);
      device.Finish();
      break;
    }
    case RenderFormat::kPdf: {
      // 72 / 2540 points to a unit makes the page about 595.28 by 841.89 points.
      const double points = kPdfDpi / kUnitsPerInch;
      Surface surface(cairo_pdf_surface_create_for_stream(WriteToSink, &sink, kPageWidth * points,
                                                          kPageHeight * points));
      Check(cairo_surface_status(surface.get()), sink);
      result = DrawWithCairo(*reader, surface.get(), points, false);
      // Finishing sends the rest of the PDF through the sink, so the status is read again
      // afterwards.
      cairo_surface_finish(surface.get());
      Check(cairo_surface_status(surface.get()), sink);
      break;
    }
    case RenderFormat::kPng: {
      Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, RenderedPageWidth(dpi),
                                                 RenderedPageHeight(dpi)));
      Check(cairo_surface_status(surface.get()), sink);
      result = DrawWithCairo(*reader, surface.get(), dpi / kUnitsPerInch, true);
      cairo_surface_flush(surface.get());
      if (result.old_form) {
        Check(cairo_surface_write_to_png_stream(surface.get(), WriteToSink, &sink), sink);
      }
      break;
    }
  }
  // A file that is no GRA file leaves no picture.
  if (result.old_form) writer->Close();
  return result;
}

void ReleaseDrawingLibraries() { pango_cairo_font_map_set_default(nullptr); }

}  // namespace morva
