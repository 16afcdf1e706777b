// The batch mode's preview pictures: one PNG per plot file, each drawn on a
// fresh preview, at the chosen scale; read back with libpng.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/batch_mode.h"
#include "app/command_line.h"
#include "platform/graphics_plane.h"
#include "platform/memory_file_system.h"
#include "platform/palette.h"

namespace morva {
namespace {

class NoEnvironment final : public Environment {
 public:
  std::string Get(std::string_view) override { return ""; }
};

class SilentConsole final : public Console {
 public:
  void ClearScreen() override {}
  void MoveCursor(int, int) override {}
  void SetTextColor(int) override {}
  void PrintText(std::string_view sjis) override { text += sjis; }
  void PrintLine(std::string_view sjis) override { text += std::string(sjis) + "\n"; }
  std::string ReadLine() override { return ""; }
  std::string PollKey() override { return ""; }
  std::string WaitKey() override { return ""; }
  GraphicsPlane& Plane() override { return plane; }
  std::string text;
  GraphicsPlane plane;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::map<int, int> colors;  // palette colour -> number of pixels
};

bool ReadPicture(const std::string& path, Picture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    for (int c = 0; c < kPaletteSize; ++c) {
      const Rgb p = PaletteColor(c);
      if (rgb[i] == p.r && rgb[i + 1] == p.g && rgb[i + 2] == p.b) ++picture.colors[c];
    }
  }
  return true;
}

class BatchPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/morva-batch-preview-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  int Run(const std::vector<std::string>& arguments) {
    CommandLineResult parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.error, "");
    return RunBatchMode(parsed.options, files, environment, messages);
  }

  std::string folder;
  MemoryFileSystem files;
  NoEnvironment environment;
  SilentConsole messages;
};

TEST_F(BatchPreviewTest, OnePicturePerPlotFileOnAFreshPreview) {
  constexpr int kRed = 4;
  constexpr int kMagenta = 5;
  files.files["A.V5"] = "L 1000 1000 20000 20000 0 3\r\n";  // pen 3: red
  files.files["B.V5"] = "C 10000 10000 5000 0 4\r\n";       // pen 4: magenta
  ASSERT_EQ(Run({"--batch", "--preview=" + folder + "/p.png", "--preview-scale=1", "A", "B"}),
            kBatchDone)
      << messages.text;

  Picture first;
  Picture second;
  ASSERT_TRUE(ReadPicture(folder + "/p-1.png", first));
  ASSERT_TRUE(ReadPicture(folder + "/p-2.png", second));
  EXPECT_EQ(first.width, 400);
  EXPECT_EQ(first.height, 400);
  EXPECT_GT(first.colors[kRed], 100);
  EXPECT_EQ(first.colors[kMagenta], 0);
  EXPECT_GT(second.colors[kMagenta], 100);
  EXPECT_EQ(second.colors[kRed], 0);  // the first file's line is gone
  EXPECT_FALSE(std::filesystem::exists(folder + "/p.png"));
}

TEST_F(BatchPreviewTest, ScaleAndSingleName) {
  files.files["A.V5"] = "L 1000 1000 20000 20000 0 3\r\n";
  ASSERT_EQ(Run({"--batch", "A", "--preview", folder + "/one.png", "--preview-scale=3"}),
            kBatchDone);
  Picture picture;
  ASSERT_TRUE(ReadPicture(folder + "/one.png", picture));
  EXPECT_EQ(picture.width, 1200);
  EXPECT_EQ(picture.height, 1200);
}

TEST_F(BatchPreviewTest, APictureNeverReplacesAPlotOrGraFile) {
  files.files["A.V5"] = "";
  EXPECT_EQ(Run({"--batch", "A", "--preview=A.V5"}), kBatchRefused);
  EXPECT_EQ(Run({"--batch", "A", "--preview=A.GRA"}), kBatchRefused);
  EXPECT_NE(messages.text.find("would replace a GRA file"), std::string::npos) << messages.text;
  EXPECT_EQ(files.files.count("A.GRA"), 0u);
}

}  // namespace
}  // namespace morva
