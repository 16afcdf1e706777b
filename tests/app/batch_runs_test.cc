// The names of a batch's preview pictures, one per plot file.
#include "app/batch_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace morva {
namespace {

TEST(BatchRunsTest, PreviewPathPerPlotFile) {
  struct Case {
    std::string path;
    size_t index, count;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"out/P.png", 0, 1, "out/P.png"},
      {"out/P.png", 0, 3, "out/P-1.png"},
      {"out/P.png", 2, 3, "out/P-3.png"},
      {"picture", 1, 2, "picture-2"},
      {".png", 0, 2, ".png-1"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(PreviewPathFor(FileName::FromSjis(c.path), c.index, c.count).Sjis(), c.expected)
        << c.path;
  }
}

}  // namespace
}  // namespace morva
