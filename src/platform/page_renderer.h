// The page of a GRA file drawn to a picture file, as the program asks for
// it. The drawing libraries (cairo, pango and all they load) are large, so
// the renderer lives in a module of its own that the program loads only
// to draw a page: this header is all the two share. Its one entry point
// hands out the renderer; the renderer reaches files only through the
// FileSystem it is given, and tells every failure in what it returns, so
// no exception leaves the module.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "text/file_name.h"

namespace morva {

enum class RenderFormat { kSvg, kPdf, kPng };

constexpr int kDefaultRenderDpi = 100;
constexpr int kMinRenderDpi = 10;
constexpr int kMaxRenderDpi = 600;

// The format a picture's name asks for by its ending (.svg, .pdf, .png in
// any letter case); none for another ending.
std::optional<RenderFormat> RenderFormatFor(const FileName& name);

// A line of the GRA file, counted from 1 (CR LF, a lone CR and a lone LF
// each end one), with its bytes; of a long one, only its start.
struct GraLineAt {
  int64_t line = 0;
  std::string text;
  bool operator==(const GraLineAt&) const = default;
};

struct GraPageResult {
  bool old_form = false;             // the first line is " Ngraph GRA file"
  std::optional<GraLineAt> refused;  // the line at which Ngraph stops reading
  // The first character line Ngraph shows otherwise than the file holds
  // it; `text` is the character (Shift-JIS) that is drawn.
  std::optional<GraLineAt> hidden;
};

// What drawing one page came to: the page, or the error that stopped it,
// as the MorvaError it was (its number, routine and detail).
struct RenderedPage {
  GraPageResult result;
  int error = 0;  // 0: no error
  std::string routine;
  std::string detail;
};

class PageRenderer {
 public:
  // Draws the GRA file `gra` into the picture `picture`, created new or
  // replaced as `mode` says; `dpi` counts for PNG only. The picture is
  // whole or absent: nothing is written when `gra` is no GRA file of the
  // old form (the result says so) or on an error.
  virtual RenderedPage Render(FileSystem& files, const FileName& gra, const FileName& picture,
                              WriteMode mode, RenderFormat format, int dpi) noexcept = 0;
  // Lets go of what the drawing libraries keep for the thread (fonts),
  // once no page is drawn any more.
  virtual void Release() noexcept = 0;

 protected:
  // Never deleted through this: the module keeps its one renderer.
  ~PageRenderer() = default;
};

// Where the program gets its renderer: loaded when first asked for, so a
// run that draws no page never loads the drawing libraries.
class PageRendererSource {
 public:
  virtual ~PageRendererSource() = default;
  // The renderer, or nullptr after `problem` says why there is none.
  virtual PageRenderer* Get(std::string& problem) = 0;
};

// The module's entry point, found by this name, and the version of this
// header it was built with: a module of another version gives nullptr.
constexpr int kPageRendererVersion = 1;
inline constexpr char kPageRendererEntry[] = "MorvaPageRenderer";
using PageRendererEntry = PageRenderer* (*)(int version) noexcept;

}  // namespace morva

extern "C" [[gnu::visibility("default")]] morva::PageRenderer* MorvaPageRenderer(
    int version) noexcept;
