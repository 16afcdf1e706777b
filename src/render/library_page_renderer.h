// The page renderer of the drawing libraries: RenderGraFile behind the
// PageRenderer interface, each error turned into the value it returns.
// The module's entry point hands out its one instance; the tests and fuzz
// targets that link the library use it directly.
#pragma once

#include "platform/page_renderer.h"

namespace morva {

class LibraryPageRenderer final : public PageRenderer {
 public:
  RenderedPage Render(FileSystem& files, const FileName& gra, const FileName& picture,
                      WriteMode mode, RenderFormat format, int dpi) noexcept override;
  void Release() noexcept override;
};

}  // namespace morva
