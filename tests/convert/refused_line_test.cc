// The conversion names the first GRA line at which Ngraph will stop
// reading, with the plot-file line that gave it, whether the file is
// translated line by line or in pieces; the line itself is written as
// composed.
#include <gtest/gtest.h>

#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "support/convert_fixture.h"

namespace morva {
namespace {

TEST(RefusedLine, FirstLineNgraphStopsAt) {
  struct Case {
    const char* name;
    Lines plot;
    int64_t plot_line;  // 0: none
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {"well-formed records of every kind",
       {"L 0 0 1 1 0 1", "A 0 0 1 0 90 0 2", "C 1 2 3 0 0", "B 2 0 0 10 10 0 8", "K 1 2 0041 350 350 -30 0 9 X",
        "K 1 2 3021 350 350 0 0 10"},
       0, ""},
      {"an empty radius from a doubled blank", {"L 0 0 1 1 0 1", "C 0 0  0 1"}, 2, "C,4,0,0,,0,"},
      {"the first of two", {"C 0 0  0 1", "L 0 0 1 1 0 1", "A 0 0  0 90 0 1"}, 1, "C,4,0,0,,0,"},
      {"a coordinate in exponent form", {"L 1E+20 0 1 1 0 1"}, 1, "L,4,1D+20,0,1,1,"},
      {"an angle of a minus sign alone", {"K 0 0 0041 350 350 - 0 1 X"}, 1, "F,6,0,0,9,9,0,,"},
      {"a carriage return as character", {"K 0 0 000D 350 350 0 1"}, 1, "S,-1,\r,"},
      // The radius token holds LF CR LF: Ngraph stops at the first part.
      {"a token of line ends", {"L 0 0 1 1 0 1", "C 0 0 \v\n"}, 2, "C,4,0,0,\v"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RefusedGraLine> expected =
        c.plot_line == 0 ? std::nullopt
                         : std::optional<RefusedGraLine>(RefusedGraLine{c.plot_line, c.text});
    RecordingDrawing drawing;
    const ConvertResult result = ConvertFresh(PlotFile(c.plot), drawing);
    ASSERT_FALSE(result.error.has_value()) << result.error->number();
    EXPECT_EQ(result.refused, expected);
    EXPECT_EQ(c.text, FirstRefusedByRule(result.records));
    // Written as composed: the file holds the line as named, where a line
    // of the file starts.
    if (expected) {
      EXPECT_NE(result.gra.find("\n" + expected->text), std::string::npos);
    }
    for (const ChunkOptions options : {ChunkOptions{1, 2}, ChunkOptions{1000, 1}}) {
      ProgramState state = DefaultState();
      MemoryFileSystem files;
      files.files[kPlotName] = PlotFile(c.plot);
      EXPECT_EQ(ConvertPlotFileInChunks(state, files, options).refused, expected);
    }
  }
}

}  // namespace
}  // namespace morva
