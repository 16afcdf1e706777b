// Which composed GRA lines Ngraph stops reading at. Each verdict was taken
// from ngraph-gtk 6.09 reading a file with the line in it.
#include "convert/ngraph_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace morva {
namespace {

TEST(NgraphReading, StopsAt) {
  const std::string long_field(300, '5');
  struct Case {
    std::string line;
    bool stops;
  };
  // clang-format off
  const Case cases[] = {
      {"A,4,0,20,0,0,", false},
      {"A,4,0,,,0,", true},  // empty fields run together: one value short
      {"A,4,0,20,0,", true},
      {"F,6,0,0,9,9,0,--30,", true},
      {"F,6,0,0,9,9,0,30,", false},
      {"F,6,0,0,9,9,0,-0,", false},
      {"F,6,0,0,9,9,0,+5,", false},
      {"L,4,1000,1000,2000,2000,", false},
      {"L,4,1000,1000,2000,2000", false},  // the last comma is not needed
      {"L,4,1000,1000,2000,", true},
      {"L,4,1.5,1000,2000,2000,", true},
      {"L,4,1E+38,0,1,1,", true},
      {"L,4,0x10,0,1,1,", true},
      {"L,4,1,2,3,-,", true},
      {"L,4, 1 , 2 ,3,4,", false},   // blanks separate like commas
      {"L,4,1,2,3,4,5,6,", false},   // values past the count are not read
      {"M,2,99999999999999999999,1,", false},
      {"L,4," + long_field + ",1,2,3,", true},
      {"L,60,1,2,", true},
      {"C,4,0,0,,0,", true},
      {"C,7,0,0,1,0,1,0,900,", false},
      {"E,0,", false},
      {"E,0", false},
      {"E,", true},
      {"M,-1,", false},
      {"S,-1,A,", false},
      {"S,-1,,,", false},
      {"S,-1,", false},
      {"S,-1", true},
      {"K,-1,\x88\x9f,", false},
      {"%,-1,Graphics end,", false},
      {"", false},
      {"   ", false},
      {" L,4,1,2,3,4,", false},
      {"Q,1,2,", true},
      {",4,1,", true},
      {"a,4,1,2,3,4,", true},
      // A CR, an LF or a NUL ends a line for Ngraph: the rest is a line of
      // its own.
      {"S,-1,\r,", true},
      {"S,-1,\n,", true},
      {std::string("S,-1,\0,", 7), true},
      {"S,-1,A,\r", false},
      {"L,4,1,2,3,4,\r\nL,4,1,2,3,4,", false},
      {"L,4,1,2,\n3,4,", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(NgraphStopsReadingAt(c.line), c.stops) << "line '" << c.line << "'";
  }
}

// The judge of a line handed over in parts.
bool JudgedInParts(const std::string& line, size_t part) {
  NgraphLineJudge judge;
  for (size_t at = 0; at < line.size(); at += part)
    judge.Add(std::string_view(line).substr(at, part));
  return judge.Stops();
}

// Handed over in parts, a line gets the verdict it gets whole: lines with
// what the judge shortens (long fields, long
// runs of separators, values past the most Ngraph reads, commas far on in
// a text command), and random lines of the bytes that matter.
TEST(NgraphReading, LineInPartsAsWhole) {
  std::vector<std::string> lines = {
      "L,4,1,2,3,4,",
      "L,4," + std::string(255, '7') + ",2,3,4,",
      "L,4," + std::string(256, '7') + ",2,3,4,",
      "L,4,\v\v" + std::string(253, '7') + ",2,3,4,",
      "L,4,\v\v" + std::string(254, '7') + ",2,3,4,",
      "L" + std::string(255, '4') + ",1,2,3,4,",
      "L" + std::string(256, '4') + ",1,2,3,4,",
      "L,4,1" + std::string(100000, ',') + "2,3,4,",
      "L,4,1" + std::string(100000, '\t') + "2 3 4",
      "L,4,1,2,3,4" + std::string(100000, '5') + ",",
      "S,-1" + std::string(100000, '\t') + ",x" + std::string(100000, 'y') + ",",
      "S" + std::string(100000, 'x') + "," + std::string(100000, 'x') + ",",
      "S" + std::string(100000, 'x') + "," + std::string(100000, 'x'),
      std::string(100000, ' ') + "\t E,0,",
      std::string(100000, ' ') + ",E,0,",
      "C,4,1,2,1\nL,4,1,2,3,4,\n" + std::string(5000, '5') + "\n E,0,,0,",
      "C,4,1,2,1\r\n\r\nE,0," + std::string(3000, '\n') + "E,0,",
  };
  std::string values = "A,49";
  for (int i = 0; i < 49; ++i) values += ",1";
  lines.push_back(values + ",");
  lines.push_back("A,50" + values.substr(4) + ",1,");
  lines.push_back(values + std::string(70, ',') + "x,y,z");
  std::string many = "S,-1";
  for (int i = 0; i < 200; ++i) many += "\tx";
  lines.push_back(many + ",");
  lines.push_back(many + ",,");
  lines.push_back(many + ",\tx,");
  std::mt19937 random(16);
  const std::string bytes = "LSK%E ,\t\v-+0123456789x\n\r";
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    const size_t length = random() % 40;
    for (size_t k = 0; k < length; ++k) line += bytes[random() % bytes.size()];
    lines.push_back(line);
  }
  for (const std::string& line : lines) {
    for (const size_t part : {size_t{1}, size_t{7}, line.size() + 1}) {
      ASSERT_EQ(JudgedInParts(line, part), NgraphStopsReadingAt(line))
          << "line '" << line.substr(0, 80) << "' (" << line.size() << " bytes), parts of " << part;
    }
  }
}

// The text named as the GRA line: the file's line (to its CR LF) in which
// Ngraph stops, up to the end of the part Ngraph refuses, which is the part
// Ngraph names itself ("merge: illegal GRA format `C,4,0,0,\v'").
TEST(NgraphReading, GraLineItStopsAt) {
  struct Case {
    std::string written;
    std::optional<std::string> stop;
  };
  // clang-format off
  const Case cases[] = {
      {"C,4,0,0,,0,", "C,4,0,0,,0,"},
      {"L,4,1,2,3,4,", std::nullopt},
      {"L,4,1,2,3,4,\r\nL,4,1,2,3,4,\r\n", std::nullopt},
      // A token of LF CR LF: Ngraph stops at its first part, and the rest of
      // the record is never read.
      {"C,4,0,0,\v\n\r\n,0,", "C,4,0,0,\v"},
      {"C,4,0,0,\v\n\r\n,0,\r\nL,4,1,2,3,4,\r\n", "C,4,0,0,\v"},
      {"L,4,1,2,\n3,4,", "L,4,1,2,"},
      {"L,4,1,2,\r3,4,", "L,4,1,2,"},
      // A lone CR, LF or NUL before the refused part keeps it in the line.
      {"L,4,1,2,3,4,\rQ,1", "L,4,1,2,3,4,\rQ,1"},
      {"L,4,1,2,3,4,\nQ,1\r\n", "L,4,1,2,3,4,\nQ,1"},
      {std::string("L,4,1,2,3,4,\0Q", 14), std::string("L,4,1,2,3,4,\0Q", 14)},
      {"S,-1,\r,", "S,-1,\r,"},
      // A CR LF starts a line of the file.
      {"L,4,1,2,3,4,\r\nQ,1\r\n", "Q,1"},
      {"L,4,1,2,3,4,\r\n\nQ,1", "\nQ,1"},
      {"L,4,1,2,3,4,\r\r\nL,4,1,2,3,4,\r\n,", ","},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::optional<std::string_view> stop = GraLineNgraphStopsAt(c.written);
    EXPECT_EQ(stop ? std::optional<std::string>(*stop) : std::nullopt, c.stop)
        << "text '" << c.written << "'";
    EXPECT_EQ(NgraphStopsReadingAt(c.written), c.stop.has_value());
  }
}

TEST(NgraphReading, WholeNumberFields) {
  struct Case {
    const char* field;
    bool whole;
  };
  // clang-format off
  const Case cases[] = {
      {"20", true},  {"020", true}, {"-5", true}, {"+5", true}, {"", false},     {"12.5", false},
      {"abc", false}, {"2 0", false}, {"1,5", false}, {"--5", false}, {"-", false}, {"1E+3", false},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(NgraphReadsWholeNumber(c.field), c.whole) << c.field;
}

}  // namespace
}  // namespace morva
