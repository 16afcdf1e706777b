// The sample plot files converted one line after the other (the run that
// draws a preview) and in pieces on threads, against the golden GRA files
// that the batch run must write byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "state/answer_rules.h"
#include "support/convert_fixture.h"
#include "support/source_file.h"

namespace morva {
namespace {

// The state a batch run converts with: the defaults, then the answers to
// prompts 3 to 10 by prompt number (an answer not given keeps the default).
ProgramState AnsweredState(const std::map<int, std::string>& answers) {
  ProgramState state;
  LoadPromptTextsAndDefaults(state);
  state.InputFile = kPlotName;
  state.OutputFile = kGraName;
  for (int prompt = kColorMode; prompt != 0; prompt = NextPrompt(state, prompt)) {
    const auto given = answers.find(prompt);
    EXPECT_TRUE(ApplyAnswer(state, prompt, given == answers.end() ? "" : given->second))
        << "prompt " << prompt;
  }
  return state;
}

TEST(GoldenConversion, SamplesConvertToTheGoldenFiles) {
  struct Case {
    const char* sample;
    const char* golden;
    std::map<int, std::string> answers;
  } cases[] = {
      {"arc", "arc", {}},
      {"chart", "chart", {}},
      {"circle", "circle", {}},
      {"line", "line", {}},
      {"polyline", "polyline", {}},
      {"text", "text", {}},
      // Monochrome, one width of 0.25 mm, Helvetica Bold, Gothic, margins
      // -1 mm (top) and 1.55 mm (left).
      {"chart",
       "chart-options",
       {{kColorMode, "0"},
        {kWidthMode, "0"},
        {kLineWidth, "25"},
        {kFontNumber, "1"},
        {kKanjiFace, "3"},
        {kFontStyle, "1"},
        {kTopMargin, "-10"},
        {kLeftMargin, "15.5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    const std::string golden = SourceFile(std::string("tests/e2e/golden/") + c.golden + ".GRA");
    ASSERT_FALSE(golden.empty());
    const std::string plot = SourceFile(std::string("samples/") + c.sample + ".V5");
    {
      ProgramState state = AnsweredState(c.answers);
      MemoryFileSystem files;
      RecordingDrawing drawing;
      const ConvertResult result = Convert(state, files, drawing, plot);
      ASSERT_FALSE(result.error.has_value()) << result.error->number();
      EXPECT_TRUE(result.gra == golden) << "one line after the other:\n" << result.gra;
      EXPECT_FALSE(drawing.calls.empty());
    }
    {
      ProgramState state = AnsweredState(c.answers);
      MemoryFileSystem files;
      files.files[kPlotName] = plot;
      ConvertPlotFileInChunks(state, files, ChunkOptions{64, 3});
      EXPECT_TRUE(files.files[kGraName] == golden) << "in pieces:\n" << files.files[kGraName];
    }
  }
}

}  // namespace
}  // namespace morva
