// Tests of the picture files of a GRA page: the format by the name, the
// page's size in dots, and a picture that is whole or absent.
#include "render/render_gra_file.h"

#include <gtest/gtest.h>

#include "fakes/memory_file_system.h"

namespace morva {
namespace {

constexpr std::string_view kGra = " Ngraph GRA file\r\nx\r\nA,4,0,20,4,0,\r\nL,4,0,0,100,100,\r\n";

TEST(RenderGraFileTest, FormatByTheName) {
  struct Case {
    std::string name;
    std::optional<RenderFormat> format;
  };
  // clang-format off
  const Case cases[] = {
      {"page.svg", RenderFormat::kSvg}, {"PAGE.PDF", RenderFormat::kPdf}, {"a/b.Png", RenderFormat::kPng},
      {"page.png.txt", std::nullopt}, {"png", std::nullopt}, {".svg", RenderFormat::kSvg},
      // The dot as the second byte of a kanji is no dot of an ending.
      {"\x95\x2epng", std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(RenderFormatFor(FileName::FromSjis(c.name)), c.format) << c.name;
}

TEST(RenderGraFileTest, ThePageOfNgraphsCairoOutput) {
  EXPECT_EQ(RenderedPageWidth(100), 826);
  EXPECT_EQ(RenderedPageHeight(100), 1169);
  EXPECT_EQ(RenderedPageWidth(72), 595);
  EXPECT_EQ(RenderedPageHeight(72), 841);
}

TEST(RenderGraFileTest, EachFormatWritesItsFile) {
  struct Case {
    std::string name;
    RenderFormat format;
    std::string starts;
  };
  const Case cases[] = {{"P.svg", RenderFormat::kSvg, "<?xml"},
                        {"P.pdf", RenderFormat::kPdf, "%PDF-"},
                        {"P.png", RenderFormat::kPng, "\x89PNG"}};
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["IN.GRA"] = std::string(kGra);
    const GraPageResult result =
        RenderGraFile(files, FileName::FromSjis("IN.GRA"), FileName::FromSjis(c.name),
                      WriteMode::kCreateNew, c.format, kDefaultRenderDpi);
    EXPECT_TRUE(result.old_form);
    EXPECT_EQ(files.files[c.name].substr(0, c.starts.size()), c.starts) << c.name;
  }
}

// An arc's sweep of millions of turns (a damaged or crafted file) draws
// the figure of one turn, at once, not each turn again.
TEST(RenderGraFileTest, AnArcOfMillionsOfTurnsIsDrawnAsOne) {
  const std::string head(kGra.substr(0, kGra.find("L,")));
  std::string pictures[2];
  for (int i = 0; i < 2; ++i) {
    MemoryFileSystem files;
    files.files["IN.GRA"] =
        head + "C,7,10000,10000,3000,3000,0," + (i == 0 ? "36000" : "2147483647") + ",0,\r\n";
    RenderGraFile(files, FileName::FromSjis("IN.GRA"), FileName::FromSjis("P.png"),
                  WriteMode::kCreateNew, RenderFormat::kPng, kDefaultRenderDpi);
    pictures[i] = files.files["P.png"];
  }
  EXPECT_FALSE(pictures[0].empty());
  EXPECT_EQ(pictures[0], pictures[1]);
}

TEST(RenderGraFileTest, NoPictureOfAFileThatIsNoGraFile) {
  MemoryFileSystem files;
  files.files["IN.V5"] = "L 0 0 100 100 0 1\r\n";
  const GraPageResult result =
      RenderGraFile(files, FileName::FromSjis("IN.V5"), FileName::FromSjis("P.png"),
                    WriteMode::kCreateNew, RenderFormat::kPng, kDefaultRenderDpi);
  EXPECT_FALSE(result.old_form);
  EXPECT_EQ(files.files.count("P.png"), 0u);
}

TEST(RenderGraFileTest, AnExistingPictureIsKeptUnlessReplaced) {
  MemoryFileSystem files;
  files.files["IN.GRA"] = std::string(kGra);
  files.files["P.svg"] = "mine";
  EXPECT_THROW(RenderGraFile(files, FileName::FromSjis("IN.GRA"), FileName::FromSjis("P.svg"),
                             WriteMode::kCreateNew, RenderFormat::kSvg, kDefaultRenderDpi),
               MorvaError);
  EXPECT_EQ(files.files["P.svg"], "mine");
  RenderGraFile(files, FileName::FromSjis("IN.GRA"), FileName::FromSjis("P.svg"),
                WriteMode::kReplace, RenderFormat::kSvg, kDefaultRenderDpi);
  EXPECT_NE(files.files["P.svg"].find("<path"), std::string::npos);
}

}  // namespace
}  // namespace morva
