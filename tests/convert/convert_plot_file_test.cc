// Whole conversion runs: the exact bytes of the GRA file, skipped lines,
// errors with their position, and two runs back to back as in a margin
// re-run, with the state that one run leaves to the next.
#include "convert/convert_plot_file.h"

#include <gtest/gtest.h>

#include "convert/split_plot_line.h"
#include "support/convert_fixture.h"

namespace morva {
namespace {

TEST(ConvertPlotFile, EmptyPlotFileGivesHeaderAndTrailer) {
  RecordingDrawing drawing;
  const ConvertResult result = ConvertFresh("", drawing);
  EXPECT_EQ(
      result.gra,
      " Ngraph GRA file\r\nCreator: MORVA Ver 1.00\r\nI,3,0,4000,21000,\r\n%,-1,Graphics Begin,\r\n"
      "V,5,0,4000,21000,25000,1,\r\n%,-1,CANDY5(4) V5(V3) File,\r\n%,-1,Graphics end,\r\nE,0,\r\n");
  EXPECT_EQ(result.lines_read, 0);
  EXPECT_TRUE(drawing.calls.empty());
}

TEST(ConvertPlotFile, OneLineRecordGivesTenLines) {
  RecordingDrawing drawing;
  const ConvertResult result = ConvertFresh("L 1000 2000 3000 4000 0 1\r\n", drawing);
  EXPECT_EQ(result.gra,
            GraHeader() + "A,4,0,20,0,0,\r\nL,4,1000,2000,3000,4000,\r\n" + GraTrailer());
  EXPECT_EQ(result.lines_read, 1);
}

TEST(ConvertPlotFile, LinesOfOtherKindsAreSkipped) {
  // clang-format off
  const RecordCase cases[] = {
      {"empty line, leading space, lower case, TAB, unknown letter, two letters",
       {"", " L 0 0 1 1 0 1", "l 0 0 1 1 0 1", "L\t0 0 1 1 0 1", "X 0 0 1 1 0 1", "LL 0 0 1 1 0 1"},
       {},
       {}},
      {"the kinds in one file", {"L 0 0 1 1 0 1", "X 1", "A 0 0 1 0 90 0 1", "C 0 0 1 0 1", "B 2 0 0 1 1 0 1"},
       {"A,4,0,20,0,0,", "L,4,0,0,1,1,", "C,7,0,0,1,0,1,0,900,", "C,4,0,0,1,0,", "L,4,0,0,1,1,"},
       {"color 0", "line 0 0 1 1 ffff", "arc 0 0 1 0 1.5707964", "circle 0 0 1", "line 0 0 1 1 ffff"}},
  };
  // clang-format on
  for (const RecordCase& c : cases) ExpectRecordCase(c);
}

TEST(ConvertPlotFile, LastLineWithoutCrLfAndTheEndOfFileByte) {
  struct Case {
    const char* name;
    std::string plot;
    Lines records;
    int64_t lines_read;
  } cases[] = {
      {"no CR LF at the end",
       "C 0 0 1 0 1\r\nC 0 0 2 0 1",
       {"A,4,0,20,0,0,", "C,4,0,0,1,0,", "C,4,0,0,2,0,"},
       2},
      {"0x1A ends the input",
       "C 0 0 1 0 1\r\n\x1A"
       "C 0 0 2 0 1\r\n",
       {"A,4,0,20,0,0,", "C,4,0,0,1,0,"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDrawing drawing;
    const ConvertResult result = ConvertFresh(c.plot, drawing);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.records, c.records);
    EXPECT_EQ(result.lines_read, c.lines_read);
  }
}

TEST(ConvertPlotFile, AnErrorCarriesThePlotPositionAndKeepsTheLinesBefore) {
  RecordingDrawing drawing;
  ProgramState state = DefaultState();
  MemoryFileSystem files;
  const ConvertResult result =
      Convert(state, files, drawing, PlotFile({"C 0 0 1 0 1", "X", "C 0 0 1 0 12"}));
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->number(), kIndexOutOfRange);
  EXPECT_EQ(result.error->plot_file(), kPlotName);
  EXPECT_EQ(result.error->plot_line(), 3);
  EXPECT_EQ(result.gra, GraHeader() + "A,4,0,20,0,0,\r\nC,4,0,0,1,0,\r\n");
  EXPECT_EQ(files.open_files, 0);
}

// The reader keeps of a line of too many tokens only what the split reads
// before it stops: the error, its line and the tokens left are those of
// the whole line, also when the line is longer than the reader's block.
TEST(ConvertPlotFile, TooManyTokensLeaveWhatTheWholeLineLeaves) {
  std::string line = "B";
  for (int i = 0; i < 30000; ++i) line += " 1" + std::to_string(i % 10) + ".5";
  ProgramState whole = DefaultState();
  try {
    SplitPlotLine(whole, line);
    FAIL() << "no error";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), kIndexOutOfRange);
  }
  RecordingDrawing drawing;
  ProgramState state = DefaultState();
  MemoryFileSystem files;
  const ConvertResult result =
      Convert(state, files, drawing, PlotFile({"C 0 0 1 0 1", line, "C 0 0 1 0 1"}));
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->number(), kIndexOutOfRange);
  EXPECT_EQ(result.error->plot_line(), 2);
  EXPECT_TRUE(state.Carried.RecordTokens == whole.Carried.RecordTokens);
}

TEST(ConvertPlotFile, FileErrors) {
  // A missing plot file: the GRA file is not touched.
  {
    ProgramState state = DefaultState();
    MemoryFileSystem files;
    files.files[kGraName] = "keep me";
    try {
      ConvertPlotFile(state, files, *std::make_unique<NoDrawing>());
      FAIL() << "no error";
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), kFileNotFound);
    }
    EXPECT_EQ(files.files[kGraName], "keep me");
    EXPECT_EQ(files.open_files, 0);
  }
  // A GRA file that cannot be created.
  {
    ProgramState state = DefaultState();
    MemoryFileSystem files;
    files.files[kPlotName] = "";
    files.failing_opens[kGraName] = kWriteProtected;
    NoDrawing drawing;
    try {
      ConvertPlotFile(state, files, drawing);
      FAIL() << "no error";
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), kWriteProtected);
    }
    EXPECT_EQ(files.open_files, 0);
  }
  // A full disk in the middle of the records: raised, the file keeps what
  // fitted, nothing is left open.
  {
    ProgramState state = DefaultState();
    MemoryFileSystem files;
    files.disk_space = 100000;
    std::string plot;
    for (int i = 0; i < 20000; ++i) plot += "C 1000 2000 300 0 1\r\n";
    RecordingDrawing drawing;
    const ConvertResult result = Convert(state, files, drawing, plot);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->number(), kDiskFull);
    EXPECT_GT(result.error->plot_line(), 0);
    EXPECT_EQ(result.gra.size(), 100000u);
    EXPECT_EQ(result.gra.compare(0, GraHeader().size(), GraHeader()), 0);
    EXPECT_EQ(files.open_files, 0);
  }
  // A full disk when the finished file is written out: raised, and the
  // earlier file of the name stays as it was, not cut.
  {
    ProgramState state = DefaultState();
    MemoryFileSystem files;
    files.files[kPlotName] = "C 1000 2000 300 0 1\r\n";
    files.files[kGraName] = "earlier";
    files.disk_space = 100;
    state.ReplaceOutputFile = true;
    NoDrawing drawing;
    try {
      ConvertPlotFile(state, files, drawing);
      FAIL() << "no error";
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), kDiskFull);
    }
    EXPECT_EQ(files.files[kGraName], "earlier");
    EXPECT_EQ(files.open_files, 0);
  }
}

// The margin re-run: the same plot file again into the same GRA file.
TEST(ConvertPlotFile, SecondRunSeesTheCarriedState) {
  ProgramState state = DefaultState();
  MemoryFileSystem files;
  RecordingDrawing drawing;
  const ConvertResult first =
      Convert(state, files, drawing, PlotFile({"L 0 0 1 1 1 2", "L 10 20 30 40 1 2"}));
  EXPECT_EQ(first.records, (Lines{"A,4,2,30,1,0,", "L,4,0,0,1,1,", "L,4,10,20,30,40,"}));
  EXPECT_EQ(state.Carried.LastAttributeLine, "");
  EXPECT_EQ(state.Carried.LineTypeField, "2,");
  EXPECT_EQ(state.Carried.PreviewLinePattern, "&HFCFC");

  // Same pen and kind as the first run ended with: the attribute line is
  // written again. A kind that matches nothing keeps the carried line type,
  // and short lines take the tokens they lack from the lines before, of
  // this run and the last ("L 7": kind "L" matches nothing, pen 7).
  state.LeftOffset = 100;
  state.TopOffset = -10;
  drawing.calls.clear();
  const ConvertResult second =
      Convert(state, files, drawing, PlotFile({"L 0 0 1 1 1 2", "L 5 x 2", "L 7"}));
  ASSERT_FALSE(second.error.has_value());
  EXPECT_EQ(second.gra, GraHeader() +
                            "A,4,2,30,1,0,\r\nL,4,100,-10,101,-9,\r\n"
                            "L,4,105,-10,102,-9,\r\n"
                            "A,4,2,120,6,0,\r\nL,4,107,-10,102,-9,\r\n" +
                            GraTrailer());
  EXPECT_EQ(drawing.calls, (Lines{"color 1", "line 100 -10 101 -9 fcfc", "line 105 -10 102 -9 fcfc",
                                  "color 6", "line 107 -10 102 -9 fcfc"}));
}

}  // namespace
}  // namespace morva
