// The page renderer's module, loaded from where the program itself is and
// nowhere else: beside it in the build folder, or in the folder it is
// installed to (lib/morva/ beside bin/ under the same prefix). Never a
// path from the environment, the working folder or the loader's search
// path, so no one can slip another module in; loaded only when a page is
// to be drawn, so the drawing libraries cost the other runs nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/page_renderer.h"

namespace morva {

inline constexpr char kRenderModuleName[] = "morva-render.so";

// The places the module is looked for, in their order, for the program at
// `program` (a resolved path): beside it, then in the installed folder.
std::vector<std::string> RenderModulePlaces(const std::string& program);

class RenderModule final : public PageRendererSource {
 public:
  // The module of the running program (/proc/self/exe).
  RenderModule() = default;
  // The module looked for in `places`, in their order.
  explicit RenderModule(std::vector<std::string> places) : places_(std::move(places)) {}

  // Loads the module the first time; the same answer every time after.
  // A module once loaded stays for the rest of the process: the drawing
  // libraries register their types for good and cannot be unloaded.
  PageRenderer* Get(std::string& problem) override;

 private:
  PageRenderer* Load(std::string& problem);

  std::optional<std::vector<std::string>> places_;
  bool tried_ = false;
  PageRenderer* renderer_ = nullptr;
  std::string problem_;
};

}  // namespace morva
