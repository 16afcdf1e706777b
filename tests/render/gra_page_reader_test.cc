// Tests of the playing of an old-form GRA file: the commands the device
// gets for each line, as Ngraph turns them, where the drawing stops, and
// the characters drawn that Ngraph leaves out.
#include "render/gra_page_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morva {
namespace {

// Each command as its letter, its values and its text.
class RecordingDevice : public GraDevice {
 public:
  void Draw(char code, const int32_t* values, std::string_view text) override {
    std::string line(1, code);
    for (int i = 1; i <= values[0] && i < kGraValueSlots; ++i)
      line += " " + std::to_string(values[i]);
    if (!text.empty()) line += " '" + std::string(text) + "'";
    commands.push_back(line);
  }
  std::vector<std::string> commands;
};

constexpr std::string_view kHeader = " Ngraph GRA file\r\nCreator: test\r\n";

GraPageResult Play(std::string_view lines, RecordingDevice& device, size_t part = 7) {
  GraPageReader reader(device);
  const std::string file = std::string(kHeader) + std::string(lines);
  // In parts of a few bytes, so every line end meets a cut somewhere.
  for (size_t at = 0; at < file.size(); at += part)
    reader.Add(std::string_view(file).substr(at, part));
  return reader.Finish();
}

TEST(GraPageReaderTest, CommandsAsNgraphTurnsThem) {
  struct Case {
    std::string line;
    std::vector<std::string> commands;
  };
  // clang-format off
  const Case cases[] = {
      // The file's page: the header's window from the top margin on.
      {"I,3,0,4000,21000,\r\nV,5,0,4000,21000,25000,1,", {"V 0 0 21000 21000 1"}},
      {"V,4,10,20,30,40,", {"V 10 20 30 40 0"}},
      // Colours by their three bits; the width of line type 0 only.
      {"A,4,0,20,5,0,", {"G 256 0 256", "A 0 20 0 0 1000"}},
      {"A,4,2,80,-1,0,", {"G 256 256 256"}},
      {"A,4,0,20,9,0,", {"G 0 0 256", "A 0 20 0 0 1000"}},
      {"L,4,1,2,3,4,", {"L 1 2 3 4"}},
      {"L 4  1 , 2,,3\t4", {"L 1 2 3 4"}},
      // Arcs in 0.01 degrees, a start and a span counter-clockwise.
      {"C,7,5000,6000,1000,0,1000,450,900,", {"C 5000 6000 1000 1000 4500 4500 0"}},
      {"C,7,5000,6000,1000,0,1000,-900,1800,", {"C 5000 6000 1000 1000 -9000 27000 0"}},
      {"C,7,0,0,10,0,10,1800,900,", {"C 0 0 10 10 18000 27000 0"}},
      {"C,4,5000,6000,0500,0,", {"C 5000 6000 500 500 0 36000 0"}},
      // Fonts by number and style, sizes in 0.01 points, the direction in
      // 0.01 degrees: 1 is upright, a negative angle its magnitude.
      {"F,6,0,1,9,9,4,0,", {"F 'TimesBold'", "H 900 900 0", "G 256 0 0"}},
      {"F,6,2,3,10,10,1,1,", {"F 'Mincho'", "H 1000 1000 9000", "G 0 0 256"}},
      {"F,6,4,2,9,9,0,-45,", {"F 'CourierItalic'", "H 900 900 45", "G 0 0 0"}},
      {"F,6,7,0,9,9,0,0,", {"F 'Times'", "H 900 900 0", "G 0 0 0"}},
      {"M,2,120,45,", {"M 120 45"}},
      {"S,-1,A,", {"S 'A'"}},
      {"S,-1,,,", {"S ','"}},
      {"K,-1,\x88\x9f,", {"S '\xE4\xBA\x9C'"}},  // 亜
      // A file's own zoom scales what follows; E ends it.
      {"I,3,0,0,10500,\r\nL,4,1,2,3,4,\r\nE,0,\r\nL,4,1,2,3,4,", {"L 2 4 6 8", "L 1 2 3 4"}},
      {"%,-1,Graphics end,\r\nX,0,\r\n   \r\n", {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    RecordingDevice device;
    const GraPageResult result = Play(c.line, device);
    EXPECT_TRUE(result.old_form);
    EXPECT_FALSE(result.refused) << c.line;
    EXPECT_FALSE(result.hidden) << c.line;
    EXPECT_EQ(device.commands, c.commands) << c.line;
  }
}

TEST(GraPageReaderTest, TheDrawingEndsAtARefusedLine) {
  struct Case {
    std::string lines;
    GraLineAt refused;
  };
  // clang-format off
  const Case cases[] = {
      {"L,4,0,0,1,1,\r\nL,4,0,0,1E+20,0,\r\nL,4,0,0,2,2,\r\n", {4, "L,4,0,0,1E+20,0,"}},
      {"L,4,0,0,1,1,\nQ,0,\r\nL,4,0,0,2,2,", {4, "Q,0,"}},  // a lone LF ends a line
      {"L,4,0,0,1,1,\rL,4,0,0,\r\n", {4, "L,4,0,0,"}},      // and a lone CR
      {"K,-1A\r\n", {3, "K,-1A"}},                           // a text needs two commas
      {"L,50,1,", {3, "L,50,1,"}},                           // more values than Ngraph holds
      {"L,4,+,0,1,1,", {3, "L,4,+,0,1,1,"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    RecordingDevice device;
    const GraPageResult result = Play(c.lines, device);
    ASSERT_TRUE(result.refused) << c.lines;
    EXPECT_EQ(*result.refused, c.refused);
    for (const std::string& command : device.commands) EXPECT_NE(command, "L 0 0 2 2") << c.lines;
  }
}

TEST(GraPageReaderTest, ALineTooLongToHoldEndsTheDrawing) {
  RecordingDevice device;
  const GraPageResult result =
      Play("L,4,1,2,3,4,\r\nS,-1," + std::string(kMostGraLineBytes, 'x') + ",\r\nL,4,0,0,2,2,",
           device, 4096);
  ASSERT_TRUE(result.refused);
  EXPECT_EQ(result.refused->line, 4);
  EXPECT_EQ(device.commands, std::vector<std::string>{"L 1 2 3 4"});
}

TEST(GraPageReaderTest, NoGraFileOfTheOldForm) {
  for (std::string_view file : {"", "%Ngraph GRAF\r\nL,4,0,0,1,1\r\n", " Ngraph GRA file \r\n"}) {
    RecordingDevice device;
    GraPageReader reader(device);
    reader.Add(file);
    const GraPageResult result = reader.Finish();
    EXPECT_FALSE(result.old_form) << file;
    EXPECT_TRUE(device.commands.empty()) << file;
  }
}

// The characters whose bytes hold a backslash: drawn as the file holds
// them, and named when Ngraph would leave them out.
TEST(GraPageReaderTest, CharactersWithABackslash) {
  struct Case {
    std::string line;
    std::string drawn;  // UTF-8
    bool hidden;
  };
  // clang-format off
  const Case cases[] = {
      {"K,-1,\x95\x5c,", "\xE8\xA1\xA8", true},          // 表 as the original writes it
      {"K,-1,\x95\x5c\x5c,", "\xE8\xA1\xA8", false},     // escaped: Ngraph shows it
      {"K,-1,\x83\x5c,", "\xE3\x82\xBD", true},          // ソ
      {"S,-1,\\,", "\\", true},
      {"S,-1,\\\\,", "\\", true},                        // one layer of escapes is not enough
      {"S,-1,\\\\\\\\,", "\\", false},
      {"S,-1,\\n,", "", false},                          // an escape Ngraph drops, no character
      {"K,-1,\x95,", "", false},                          // no character in Shift-JIS
  };
  // clang-format on
  for (const Case& c : cases) {
    RecordingDevice device;
    const GraPageResult result = Play("M,2,1,2,\r\n" + c.line + "\r\n", device);
    const std::vector<std::string> drawn =
        c.drawn.empty() ? std::vector<std::string>{"M 1 2"}
                        : std::vector<std::string>{"M 1 2", "S '" + c.drawn + "'"};
    EXPECT_EQ(device.commands, drawn) << c.line;
    EXPECT_EQ(result.hidden.has_value(), c.hidden) << c.line;
    if (c.hidden) {
      EXPECT_EQ(result.hidden->line, 4);
      EXPECT_EQ(result.hidden->text, c.line.substr(5, c.line.size() - 6));
    }
  }
}

}  // namespace
}  // namespace morva
