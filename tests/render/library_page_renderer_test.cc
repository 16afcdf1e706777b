// Tests of the module's entry point and its renderer, linked directly: a
// program of another version gets no renderer, and the drawing's own
// refusals come back as values like the file system's.
#include "render/library_page_renderer.h"

#include <gtest/gtest.h>

#include "fakes/memory_file_system.h"

namespace morva {
namespace {

TEST(LibraryPageRendererTest, OnlyAProgramOfTheSameVersionGetsTheRenderer) {
  EXPECT_NE(MorvaPageRenderer(kPageRendererVersion), nullptr);
  EXPECT_EQ(MorvaPageRenderer(kPageRendererVersion + 1), nullptr);
  EXPECT_EQ(MorvaPageRenderer(0), nullptr);
}

TEST(LibraryPageRendererTest, TheDrawingsRefusalsAreValues) {
  struct Case {
    const char* what;
    const char* input;  // the name of the GRA file there, or null
    int dpi;
    int error;
  };
  const Case cases[] = {
      {"no GRA file", nullptr, kDefaultRenderDpi, kFileNotFound},
      {"a resolution out of range", "IN.GRA", kMaxRenderDpi + 1, kIllegalArgument},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    if (c.input != nullptr) files.files[c.input] = " Ngraph GRA file\r\n";
    LibraryPageRenderer renderer;
    const RenderedPage page =
        renderer.Render(files, FileName::FromSjis("IN.GRA"), FileName::FromSjis("P.png"),
                        WriteMode::kCreateNew, RenderFormat::kPng, c.dpi);
    EXPECT_EQ(page.error, c.error) << c.what;
    EXPECT_EQ(page.routine.empty(), false) << c.what;
    EXPECT_EQ(files.files.count("P.png"), 0u) << c.what;
  }
}

}  // namespace
}  // namespace morva
