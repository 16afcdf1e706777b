// The batch mode's preview pictures: one PNG per plot file, each drawn on a
// fresh preview, at the chosen scale; read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/batch_mode.h"
#include "app/command_line.h"
#include "fakes/memory_file_system.h"
#include "plane/palette.h"
#include "platform/graphics_plane.h"
#include "support/map_environment.h"
#include "support/printed_text_console.h"
#include "text/error.h"

namespace morva {
namespace {

// Holds what the tests need of a decoded PNG: its size and how many pixels have each palette
// colour. A colour that does not occur has no key, and reading it with `colors[c]` gives 0, so
// tests can compare absent colours with 0.
struct Picture {
  int width = 0;
  int height = 0;
  std::map<int, int> colors;  // palette colour -> number of pixels
};

// Decodes in the two steps of libpng's simplified API: the first reads the header, the second the
// pixels. It returns false if either step refuses the bytes, and `picture` is filled only after
// both succeed.
bool ReadPicture(const std::string& bytes, Picture& picture) {
  png_image image;
  // The simplified API wants the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  // Asks libpng for three bytes per pixel however the file stores them. This has to come before
  // PNG_IMAGE_SIZE, which works out the buffer size from the format.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  // The row stride of 0 given above packs the rows without gaps, so the buffer can be walked pixel
  // by pixel. A pixel that matches no palette colour is counted nowhere.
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
  // Parses the arguments as the program would and runs the batch on the fixture's files. The check
  // is an EXPECT because ASSERT macros cannot be used in a function that returns a value, so the
  // batch runs even after a parse error.
  ExitStatus Run(const std::vector<std::string>& arguments) {
    CommandLineResult parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.error, "");
    return RunBatchMode(parsed.options, files, environment, messages);
  }

  MemoryFileSystem files;
  MapEnvironment environment;
  PrintedTextConsole messages;
};

TEST_F(BatchPreviewTest, OnePicturePerPlotFileOnAFreshPreview) {
  // Palette indices, one above the pen numbers used here: pen 3 draws in colour 4 and pen 4 in
  // colour 5.
  constexpr int kRed = 4;
  constexpr int kMagenta = 5;
  files.files["A.V5"] = "L 1000 1000 20000 20000 0 3\r\n";  // pen 3: red
  files.files["B.V5"] = "C 10000 10000 5000 0 4\r\n";       // pen 4: magenta
  // With two plot files p.png becomes p-1.png and p-2.png, numbered in operand order, and p.png
  // itself must not appear.
  ASSERT_EQ(Run({"--batch", "--preview=p.png", "--preview-scale=1", "A", "B"}),
            ExitStatus::kSuccess)
      << messages.text;

  Picture first;
  Picture second;
  ASSERT_TRUE(ReadPicture(files.files["p-1.png"], first));
  ASSERT_TRUE(ReadPicture(files.files["p-2.png"], second));
  EXPECT_EQ(first.width, 400);
  EXPECT_EQ(first.height, 400);
  EXPECT_GT(first.colors[kRed], 100);
  EXPECT_EQ(first.colors[kMagenta], 0);
  EXPECT_GT(second.colors[kMagenta], 100);
  EXPECT_EQ(second.colors[kRed], 0);  // the first file's line is gone
  EXPECT_EQ(files.files.count("p.png"), 0u);
}

// One plot file keeps the picture name as given, without a number. The page is 400 pixels wide at
// scale 1, so scale 3 gives 1200.
TEST_F(BatchPreviewTest, ScaleAndSingleName) {
  files.files["A.V5"] = "L 1000 1000 20000 20000 0 3\r\n";
  ASSERT_EQ(Run({"--batch", "A", "--preview", "one.png", "--preview-scale=3"}),
            ExitStatus::kSuccess);
  Picture picture;
  ASSERT_TRUE(ReadPicture(files.files["one.png"], picture));
  EXPECT_EQ(picture.width, 1200);
  EXPECT_EQ(picture.height, 1200);
}

// By any spelling, a picture never replaces a file of the run, nor an
// existing file without --force; a refused run writes nothing.
TEST_F(BatchPreviewTest, APictureNeverReplacesAFileOfTheRun) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // clang-format off
  const Case cases[] = {
      {{"A", "--preview=A.V5"}, "the preview picture 'A.V5' would replace the plot file 'A.V5'"},
      {{"A", "--preview=./A.V5"}, "the preview picture './A.V5' would replace the plot file"},
      {{"A", "--preview=A.GRA"}, "the GRA file 'A.GRA' of 'A.V5' and the preview picture "
                                 "'A.GRA' would be one file"},
      {{"A", "-o", "a\\p.png", "--preview=a/p.png"}, "would be one file"},
      {{"A", "--preview=OLD.png"}, "preview picture 'OLD.png' exists; give --force"},
      {{"A", "--preview=LOCKED.png"}, "preview picture 'LOCKED.png' cannot be written"},
      {{"A", "--preview=MORVA.INI"}, "would replace the settings file '/MORVA.INI'"},
  };
  // clang-format on
  for (const Case& c : cases) {
    MemoryFileSystem fresh;
    fresh.files["A.V5"] = "";
    fresh.files["OLD.png"] = "old";
    fresh.files["/MORVA.INI"] = "";
    // The aliases make two spellings lead to one file, so a clash has to be found by which file is
    // meant and not by comparing names.
    fresh.aliases["./A.V5"] = "A.V5";
    fresh.aliases["MORVA.INI"] = "/MORVA.INI";
    fresh.failing_writes["LOCKED.png"] = kWriteProtected;
    // The fixture lives through the whole loop, so its files and messages are reset for each case.
    // `fresh` stays behind unchanged as the picture of how things stood before the run.
    files = fresh;
    messages.text.clear();
    std::vector<std::string> arguments = {"--batch"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(Run(arguments), ExitStatus::kRefused) << c.message;
    EXPECT_NE(messages.text.find(c.message), std::string::npos) << messages.text;
    // Comparing the whole map catches a changed file as well as a GRA file or picture newly made.
    EXPECT_EQ(files.files, fresh.files) << c.message;
  }
}

// The counterpart of the OLD.png case above: with --force the same clash succeeds.
TEST_F(BatchPreviewTest, ForceReplacesAnOldPicture) {
  files.files["A.V5"] = "";
  files.files["OLD.png"] = "old";
  EXPECT_EQ(Run({"--batch", "--force", "A", "--preview=OLD.png"}), ExitStatus::kSuccess)
      << messages.text;
  // The hex escape ends before P, which is no hex digit, so these are the four bytes a PNG file
  // begins with.
  EXPECT_EQ(files.files["OLD.png"].substr(0, 4), "\x89PNG");
}

}  // namespace
}  // namespace morva
