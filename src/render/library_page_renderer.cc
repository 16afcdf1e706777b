#include "render/library_page_renderer.h"

#include <exception>
#include <new>
#include <type_traits>

#include "render/render_gra_file.h"

namespace morva {
namespace {

constexpr std::string_view kRoutine = "RenderGraFile";

// The error's routine and detail, as far as there is memory for them: the
// number alone still says what happened.
void Tell(RenderedPage& page, int number, std::string_view routine, std::string_view detail) {
  page.error = number;
  try {
    page.routine = std::string(routine);
    page.detail = std::string(detail);
  } catch (...) {
    page.routine.clear();
    page.detail.clear();
  }
}

}  // namespace

RenderedPage LibraryPageRenderer::Render(FileSystem& files, const FileName& gra,
                                         const FileName& picture, WriteMode mode,
                                         RenderFormat format, int dpi) noexcept {
  // The file system's errors come from the program's code and are caught
  // here, as are the drawing's own: the caller gets them as values.
  RenderedPage page;
  try {
    page.result = RenderGraFile(files, gra, picture, mode, format, dpi);
  } catch (const MorvaError& error) {
    Tell(page, error.number(), error.routine(), error.detail());
  } catch (const std::bad_alloc&) {
    Tell(page, kOutOfMemory, kRoutine, "");
  } catch (const std::exception& error) {
    Tell(page, kOutOfMemory, kRoutine, error.what());
  } catch (...) {
    Tell(page, kOutOfMemory, kRoutine, "an unknown error");
  }
  return page;
}

void LibraryPageRenderer::Release() noexcept { ReleaseDrawingLibraries(); }

}  // namespace morva

// The entry point is what the program takes it for.
static_assert(std::is_same_v<decltype(&MorvaPageRenderer), morva::PageRendererEntry>);

extern "C" morva::PageRenderer* MorvaPageRenderer(int version) noexcept {
  static morva::LibraryPageRenderer renderer;
  return version == morva::kPageRendererVersion ? &renderer : nullptr;
}
