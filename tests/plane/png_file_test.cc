// The preview PNG read back with libpng: size, dots as crisp squares in the
// palette colours, replacement of an old file, and failures that raise an
// error and leave no file behind.
#include "plane/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plane/palette.h"
#include "platform/graphics_plane.h"
#include "posix/posix_file_system.h"
#include "support/scratch_folder.h"
#include "text/error.h"

namespace morva {
namespace {

namespace fs = std::filesystem;

// Draws a few known dots on a plane, has WritePreviewPng store it in a scratch folder, and checks
// both the decoded pixels and the folder's contents. ReadPng turns a finished file into a
// PngImage, whose pixels Same compares with PaletteColor. The fixture supplies the plane, the
// folder and the file system, fresh for each test, and Entries shows whether a failed write left
// something behind. One test forks, so that a file size limit applies to the child alone.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  // Pixels are packed RGB triples, row after row: at width 400, At(2, 1) starts at byte (400 + 2)
  // * 3 = 1206. Nothing checks the range, so callers assert the picture's size first.
  Rgb At(int x, int y) const {
    const uint8_t* p = rgb.data() + static_cast<size_t>((y * width + x) * 3);
    return Rgb{p[0], p[1], p[2]};
  }
};

bool ReadPng(const std::string& path, PngImage& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it. libpng then converts palette pixels to three bytes each.
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, as At expects.
  return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plane.SetDot(240, 0, 4);    // top-left of the viewport: red
    plane.SetDot(639, 399, 1);  // bottom-right: blue
    plane.SetDot(440, 200, 7);
    plane.SetDot(0, 0, 6);  // left of the viewport: not in the picture
  }
  // Directory iteration has no fixed order. The tests expect at most one name; comparing several
  // would need a sort.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

  ScratchFolder scratch{"png"};
  // Initialised from scratch, so it must stay declared after it.
  const std::string& folder = scratch.path();
  GraphicsPlane plane;
  PosixFileSystem files;
};

TEST_F(PngFileTest, ViewportScaledWithCrispDots) {
  struct Case {
    int scale;
  };
  const Case cases[] = {{1}, {3}, {4}};
  // All scales write to the same path, so each round after the first also replaces a larger or
  // smaller picture.
  for (const Case& c : cases) {
    const std::string path = folder + "/preview.png";
    WritePreviewPng(plane, c.scale, files, FileName::FromSjis(path), WriteMode::kReplace);
    PngImage png;
    ASSERT_TRUE(ReadPng(path, png));
    ASSERT_EQ(png.width, 400 * c.scale);
    ASSERT_EQ(png.height, 400 * c.scale);
    const int s = c.scale;
    // At scale 3 this visits (0, 2), (1, 1), (2, 0) in the first dot's square, then the bottom
    // rows of the other two squares, such as (1199, 1199) and (600, 602).
    for (int k = 0; k < s; ++k) {
      EXPECT_TRUE(Same(png.At(k, s - 1 - k), PaletteColor(4)));
      EXPECT_TRUE(Same(png.At(400 * s - 1 - k, 400 * s - 1), PaletteColor(1)));
      EXPECT_TRUE(Same(png.At(200 * s + k, 200 * s + s - 1), PaletteColor(7)));
    }
    EXPECT_TRUE(Same(png.At(s, 0), PaletteColor(0)));  // the next dot
    // The last pixel of the dot to the left: a smoothing scaler would bleed colour into it.
    EXPECT_TRUE(Same(png.At(200 * s - 1, 200 * s), PaletteColor(0)));
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"preview.png"});
}

TEST_F(PngFileTest, ReplacesAnOldFileOnlyWhenToldAndTakesShiftJisNames) {
  const std::string sjis_name = "\x83\x76\x83\x8C\x83\x72\x83\x85\x81\x5B.png";  // プレビュー
  const std::string utf8_path = folder + "/プレビュー.png";
  std::ofstream(utf8_path) << "old contents";
  try {
    WritePreviewPng(plane, 1, files, FileName::FromSjis(folder + "/" + sjis_name),
                    WriteMode::kCreateNew);
    ADD_FAILURE() << "a new picture replaced a file";
  } catch (const MorvaError& error) {
    // Creating a new picture over an existing one is refused with this error, and the old bytes
    // must survive.
    EXPECT_EQ(error.number(), kPathAccessError);
  }
  EXPECT_EQ((std::stringstream() << std::ifstream(utf8_path).rdbuf()).str(), "old contents");
  WritePreviewPng(plane, 1, files, FileName::FromSjis(folder + "/" + sjis_name),
                  WriteMode::kReplace);
  PngImage png;
  ASSERT_TRUE(ReadPng(utf8_path, png));
  EXPECT_EQ(png.width, 400);
  // A wrongly converted name would show up here as a second file.
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(PngFileTest, FailuresRaiseAndLeaveNoFile) {
  struct Case {
    std::string path;
    int scale;
    int error;
  };
  // This folder stays throughout, so every case expects exactly this one entry afterwards.
  fs::create_directory(folder + "/taken");
  // clang-format off
  const Case cases[] = {
      {folder + "/missing/preview.png", 1, kPathNotFound},
      {folder + "/taken", 1, kPathAccessError},  // a folder of that name
      {folder + "/preview.png", 0, kIllegalArgument},
      {folder + "/preview.png", 5, kIllegalArgument},
  };
  // clang-format on
  for (const Case& c : cases) {
    try {
      WritePreviewPng(plane, c.scale, files, FileName::FromSjis(c.path), WriteMode::kCreateNew);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), c.error) << c.path;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"}) << c.path;
  }
}

// A write that fails half-way (here: the file size limit) is an error and
// leaves no partial file: none for a new picture, the earlier picture as it
// was for one replaced. Run in a child so the limit touches nothing else.
TEST_F(PngFileTest, FailedWriteLeavesNoPartialFile) {
  // Varied colours, 0 to 7, make the picture compress less well; it must outgrow the 4096 byte
  // limit set below, or the write would succeed.
  for (int y = 0; y < GraphicsPlane::kHeight; ++y) {
    for (int x = 240; x < GraphicsPlane::kWidth; ++x) {
      plane.SetDot(x, y, static_cast<uint8_t>((x * 7 + y * 13 + x * y) % 8));
    }
  }
  const std::string path = folder + "/preview.png";
  for (const WriteMode mode : {WriteMode::kCreateNew, WriteMode::kReplace}) {
    // The temporary stream closes at the end of the statement, so the old contents are on disk
    // before the fork.
    if (mode == WriteMode::kReplace) std::ofstream(path) << "earlier";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      // With SIGXFSZ ignored, a write past the limit fails with an error code instead of killing
      // the child.
      const rlimit limit{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      // Exit status 1 means no error was raised, 2 a MorvaError with another number, 0 the
      // expected kDiskFull. The child leaves through _exit, so it neither runs the fixture's
      // destructors nor continues the test.
      int status = 1;
      try {
        WritePreviewPng(plane, 4, files, FileName::FromSjis(path), mode);
      } catch (const MorvaError& error) {
        status = error.number() == kDiskFull ? 0 : 2;
      }
      ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (mode == WriteMode::kCreateNew) {
      EXPECT_TRUE(Entries().empty());
    } else {
      EXPECT_EQ(Entries(), std::vector<std::string>{"preview.png"});
      std::ifstream in(path);
      std::string content;
      in >> content;
      EXPECT_EQ(content, "earlier");
    }
  }
}

}  // namespace
}  // namespace morva
