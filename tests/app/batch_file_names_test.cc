// The names of a batch run: only the dots of the file's own name count, so a
// folder with a dot in its name neither hides the GRA file nor moves it.
#include "app/batch_file_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace morva {
namespace {

TEST(BatchFileNamesTest, DotsOfFoldersDoNotCount) {
  struct Case {
    std::string plot_file;
    std::optional<std::string> output;
    std::string input_file;
    std::string base_name;
    std::string output_file;
  };
  // clang-format off
  const Case cases[] = {
      {"PLOT", std::nullopt, "PLOT.V5", "PLOT", "PLOT.GRA"},
      {"A.B.V3", std::nullopt, "A.B.V3", "A", "A.GRA"},
      {"./plots/CHART.V5", std::nullopt, "./plots/CHART.V5", "./plots/CHART", "./plots/CHART.GRA"},
      {"../X.V5", std::nullopt, "../X.V5", "../X", "../X.GRA"},
      {"data.2024/A", std::nullopt, "data.2024/A.V5", "data.2024/A", "data.2024/A.GRA"},
      {"..\\X.V5", std::nullopt, "..\\X.V5", "..\\X", "..\\X.GRA"},
      // 0x95 0x5C is one double-byte character, not a folder separator.
      {"a.b/\x95\x5C.V5", std::nullopt, "a.b/\x95\x5C.V5", "a.b/\x95\x5C", "a.b/\x95\x5C.GRA"},
      {"\x95\x5C", std::nullopt, "\x95\x5C.V5", "\x95\x5C", "\x95\x5C.GRA"},
      {"A.V5", "out.d/B", "A.V5", "A", "out.d/B.GRA"},
      {"A.V5", "B.TXT", "A.V5", "A", "B.TXT"},
      {"A.V5", "", "A.V5", "A", "A.GRA"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ProgramState state;
    std::optional<FileName> output;
    if (c.output) output = FileName::FromSjis(*c.output);
    EXPECT_TRUE(CompleteBatchFileNames(state, FileName::FromSjis(c.plot_file), output))
        << c.plot_file;
    EXPECT_EQ(state.InputFile.Sjis(), c.input_file) << c.plot_file;
    EXPECT_EQ(state.BaseName.Sjis(), c.base_name) << c.plot_file;
    EXPECT_EQ(state.OutputFile.Sjis(), c.output_file) << c.plot_file;
    EXPECT_EQ(state.SettingsTable[kInputFileEntry], c.input_file);
    EXPECT_EQ(state.SettingsTable[kOutputFileEntry], c.output_file);
  }
}

TEST(BatchFileNamesTest, TheGraFileMustNotBeThePlotFile) {
  ProgramState state;
  EXPECT_FALSE(CompleteBatchFileNames(state, "dir.x/A.V5", FileName("dir.x/A.V5")));
  EXPECT_FALSE(CompleteBatchFileNames(state, "dir/A.GRA", std::nullopt));
}

}  // namespace
}  // namespace morva
