// The loader of the page renderer's module: the places from the program's own
// path, the first file found loaded, its entry point asked for the renderer.
#include "posix/render_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "text/visible_text.h"

namespace morva {
namespace {

// What the program's own path is, resolved; empty text after `problem`.
std::string RunningProgram(std::string& problem) {
  struct FreeDeleter {
    void operator()(char* path) const { std::free(path); }
  };
  const std::unique_ptr<char, FreeDeleter> path(realpath("/proc/self/exe", nullptr));
  if (path == nullptr) {
    problem =
        std::string("the page renderer cannot be found: the program's own path cannot be told (") +
        std::strerror(errno) + ")";
    return "";
  }
  return path.get();
}

std::string Shown(const std::string& path) { return "'" + VisibleUtf8(path) + "'"; }

}  // namespace

std::vector<std::string> RenderModulePlaces(const std::string& program) {
  const std::filesystem::path folder = std::filesystem::path(program).parent_path();
  // The installed module's folder from the program's, set when the build
  // was configured.
  const std::filesystem::path installed = folder / MORVA_RENDER_MODULE_FOLDER / kRenderModuleName;
  return {(folder / kRenderModuleName).string(), installed.lexically_normal().string()};
}

PageRenderer* RenderModule::Get(std::string& problem) {
  if (!tried_) {
    tried_ = true;
    renderer_ = Load(problem_);
  }
  if (renderer_ == nullptr) problem = problem_;
  return renderer_;
}

PageRenderer* RenderModule::Load(std::string& problem) {
  if (!places_) {
    const std::string program = RunningProgram(problem);
    if (program.empty()) return nullptr;
    places_ = RenderModulePlaces(program);
  }
  for (const std::string& place : *places_) {
    struct stat status;
    if (stat(place.c_str(), &status) != 0 && errno == ENOENT) continue;
    // Every symbol bound now, so a module that cannot work fails here, and
    // its libraries' names kept out of the program's own.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* why = dlerror();
      problem = "the page renderer " + Shown(place) +
                " cannot be loaded: " + VisibleUtf8(why != nullptr ? why : "no reason given");
      return nullptr;
    }
    // The entry point's type is the one declared with it.
    const auto entry = reinterpret_cast<PageRendererEntry>(dlsym(module, kPageRendererEntry));
    PageRenderer* renderer = entry != nullptr ? entry(kPageRendererVersion) : nullptr;
    if (renderer == nullptr) {
      dlclose(module);
      problem = "the page renderer " + Shown(place) +
                (entry == nullptr ? " is no page renderer of morva"
                                  : " belongs to another version of morva");
      return nullptr;
    }
    return renderer;
  }
  problem = "the page renderer, which --render needs, is not installed: there is no " +
            Shown(places_->back()) +
            (places_->size() > 1 ? " (nor " + Shown(places_->front()) + ")" : std::string());
  return nullptr;
}

}  // namespace morva
