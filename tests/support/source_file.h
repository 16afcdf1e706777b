// The bytes of a file of the source tree (samples, fixtures), by its path
// from the tree's top.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace morva {

inline std::string SourceFile(const std::string& path) {
  std::ifstream file(std::string(MORVA_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << path;
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

}  // namespace morva
