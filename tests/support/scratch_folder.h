// A folder of a test's own under /tmp, removed with all it holds when the
// test ends. A folder that cannot be made stops the test before it runs.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace morva {

class ScratchFolder {
 public:
  // `tag` names the test's folder: /tmp/morva_TAG_XXXXXX.
  explicit ScratchFolder(const std::string& tag) {
    std::string pattern = "/tmp/morva_" + tag + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace morva
