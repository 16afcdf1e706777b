// The preview drawn in pieces, each piece into a layer of its own laid over
// the page as it is joined, against the preview drawn one line after the
// other: the same GRA bytes, the same PNG bytes, the same error at the same
// line with the same partial file and the same page at that moment, with a
// cut between any two lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "plane/png_file.h"
#include "platform/preview_screen.h"
#include "preview/layered_plane_drawing.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "support/convert_fixture.h"
#include "support/source_file.h"

namespace morva {
namespace {

constexpr const char* kPngName = "OUT.png";

struct PreviewOutcome {
  std::string gra;
  std::string png;   // written after a whole run only, as batch mode does
  std::string page;  // the plane's dots when the run ended or stopped
  int error = 0;
  int64_t error_line = 0;
  int64_t lines_read = -1;

  bool operator==(const PreviewOutcome&) const = default;
};

// One run with a preview; `convert` draws on the screen it is given.
template <typename Run>
PreviewOutcome PreviewRun(const std::string& plot, Run convert) {
  ProgramState state = DefaultState();
  MemoryFileSystem files;
  files.files[kPlotName] = plot;
  PlaneScreen screen;
  SetUpPreview(screen);
  PreviewOutcome outcome;
  try {
    outcome.lines_read = convert(state, files, screen).lines_read;
    WritePreviewPng(screen.Plane(), 1, files, kPngName, WriteMode::kCreateNew);
    outcome.png = files.files[kPngName];
  } catch (const MorvaError& error) {
    outcome.error = error.number();
    outcome.error_line = error.plot_line();
  }
  EXPECT_EQ(files.open_files, 0);
  outcome.gra = files.files[kGraName];
  const uint8_t* dots = screen.Plane().Dots();
  outcome.page.assign(dots, dots + GraphicsPlane::kWidth * GraphicsPlane::kHeight);
  return outcome;
}

PreviewOutcome OneByOne(const std::string& plot) {
  return PreviewRun(plot, [](ProgramState& state, MemoryFileSystem& files, PreviewScreen& screen) {
    PlaneDrawing drawing(screen);
    return ConvertPlotFile(state, files, drawing);
  });
}

// Pieces of one byte put a cut between every two lines; the long-line
// limits read some lines one after the other on the page itself; the last
// two translate the pieces without threads.
constexpr ChunkOptions kCuts[] = {
    {1, 1},    {1, 3},    {7, 2},      {64, 4}, {500, 2},
    {4096, 8}, {1, 2, 5}, {16, 3, 40}, {3, -1}, {200, -1, 60},
};

std::string CutName(const ChunkOptions& options) {
  return "pieces of " + std::to_string(options.chunk_bytes) + " bytes, " +
         std::to_string(options.workers) + " workers, long lines from " +
         std::to_string(options.long_line_bytes) + " bytes";
}

void ExpectSameAsOneByOne(const std::string& plot) {
  const PreviewOutcome expected = OneByOne(plot);
  for (const ChunkOptions& options : kCuts) {
    SCOPED_TRACE(CutName(options));
    const PreviewOutcome got =
        PreviewRun(plot, [&](ProgramState& state, MemoryFileSystem& files, PreviewScreen& screen) {
          LayeredPlaneDrawing drawing(screen);
          return ConvertPlotFileInChunks(state, files, options, drawing);
        });
    EXPECT_EQ(got.gra, expected.gra);
    EXPECT_TRUE(got.png == expected.png) << "the PNG bytes differ";
    EXPECT_TRUE(got.page == expected.page) << "the pages differ";
    EXPECT_EQ(got.error, expected.error);
    EXPECT_EQ(got.error_line, expected.error_line);
    EXPECT_EQ(got.lines_read, expected.lines_read);
  }
}

TEST(LayeredPreview, SameAsOneByOneOnEverySample) {
  int samples = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(MORVA_SOURCE_DIR) + "/samples")) {
    if (entry.path().extension() != ".V5") continue;
    ++samples;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string plot = SourceFile("samples/" + entry.path().filename().string());
    ExpectSameAsOneByOne(plot);
  }
  EXPECT_GT(samples, 0);
}

TEST(LayeredPreview, SameAsOneByOneOnChosenFiles) {
  struct Case {
    const char* name;
    std::string plot;
  } cases[] = {
      {"empty file", ""},
      // Each piece sets its colours; the one after the last change keeps
      // the colour the pieces before it left.
      {"colours change between pieces and carry over",
       PlotFile({"L 0 0 30000 30000 0 1", "C 15000 15000 5000 0 2", "L 0 30000 30000 0 0 2",
                 "L 100 200 29000 1000 0 3", "B 3 0 0 15000 29000 29000 0 0 3"})},
      {"a repeated pen after pieces of other pens",
       PlotFile({"L 0 0 30000 30000 0 4", "L 0 30000 30000 0 0 5", "L 0 15000 30000 15000 0 4",
                 "L 15000 0 15000 30000 0 4"})},
      // A short line reads tokens of the one before it: its piece is
      // translated again in order, straight on the page, in the colour
      // the layers before it left.
      {"short lines drawn in order between layers",
       PlotFile({"L 1000 2000 25000 26000 0 3", "L 7000 0 6", "C 15000 15000 4000 0 5", "L 9",
                 "L 500 500 29500 500 2 1", "L 500 29500"})},
      {"figures overlapping in many colours",
       PlotFile({"C 15000 15000 9000 0 1", "C 15000 15000 9000 0 2", "L 0 15000 30000 15000 3 3",
                 "A 15000 15000 9000 0 270 0 4", "K 15000 15000 0041 2000 2000 0 5",
                 "K 15000 15000 3021 2000 2000 45 0 6 X", "L 0 15000 30000 15000 0 7"})},
      {"figures far off the page and dashed line kinds",
       PlotFile({"L -900000 -5 900000 29000 1 1", "C 15000 -40000 60000 0 2",
                 "A 15000 15000 40000 0 90 3 3", "L 0 0 30000 29000 4 4"})},
      {"an error after several pieces keeps the page drawn before it",
       PlotFile({"L 0 0 30000 30000 0 1", "C 15000 15000 5000 0 2", "L 0 30000 30000 0 0 3",
                 "C 15000 15000 -3 0 4", "L 0 15000 30000 15000 0 5"})},
      {"an arc the preview refuses after its GRA line",
       PlotFile({"C 15000 15000 5000 0 2", "A 15000 15000 3000 0 400 0 3", "L 0 0 1 1 0 1"})},
      {"a line much longer than a piece",
       PlotFile({"L 0 0 30000 30000 0 1", "C 1 2 " + std::string(3000, '3') + " 0 1",
                 "L 0 30000 30000 0 0 2"})},
      {"a long run of NUL bytes between lines",
       PlotFile({"L 0 0 30000 30000 0 1"}) + std::string(3000, '\0') +
           PlotFile({"C 15000 15000 5000 0 3", "L 0 30000 30000 0 0 4"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameAsOneByOne(c.plot);
  }
}

// A margin re-run draws with the layers the first run gave back, which
// still hold its dots until a piece clears them.
TEST(LayeredPreview, ARerunWithTheLayersOfTheFirstRunIsTheSame) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  for (int i = 0; i < 40; ++i) {
    const std::string y = std::to_string(i * 700);
    first.push_back("L 0 " + y + " 30000 " + y + " 0 " + std::to_string(1 + i % 7));
    second.push_back("C 15000 " + y + " " + std::to_string(100 * i) + " 0 " +
                     std::to_string(7 - i % 7));
  }
  const std::string second_plot = PlotFile(second);
  const PreviewOutcome expected = OneByOne(second_plot);
  PlaneScreen screen;
  LayeredPlaneDrawing drawing(screen);
  for (const std::string& plot : {PlotFile(first), second_plot}) {
    SetUpPreview(screen);
    ProgramState state = DefaultState();
    MemoryFileSystem files;
    files.files[kPlotName] = plot;
    ConvertPlotFileInChunks(state, files, ChunkOptions{40, 3}, drawing);
  }
  EXPECT_TRUE(std::equal(expected.page.begin(), expected.page.end(), screen.Plane().Dots()))
      << "the pages differ";
}

// Random plot files of records across the page in every pen and line kind,
// with short lines, text, skipped lines and records that stop the run.
TEST(LayeredPreview, SameAsOneByOneOnGeneratedFiles) {
  std::mt19937 random(20261221);
  const auto coordinate = [&random] { return std::to_string(random() % 32000) + " "; };
  const auto attributes = [&random] {
    return std::to_string(random() % 5) + " " + std::to_string(1 + random() % 7);
  };
  const auto record = [&]() -> std::string {
    switch (random() % 12) {
      case 0:
      case 1:
      case 2:
        return "L " + coordinate() + coordinate() + coordinate() + coordinate() + attributes();
      case 3:
        return "C " + coordinate() + coordinate() + std::to_string(random() % 8000) + " " +
               attributes();
      case 4:
        return "A " + coordinate() + coordinate() + std::to_string(random() % 8000) + " " +
               std::to_string(random() % 360) + " " + std::to_string(random() % 360) + " " +
               attributes();
      case 5:
        return "B 3 " + coordinate() + coordinate() + coordinate() + coordinate() + coordinate() +
               coordinate() + attributes();
      case 6:
        return "K " + coordinate() + coordinate() + "0041 " + std::to_string(random() % 900) +
               " 400 0 " + attributes();
      case 7:
        return "K " + coordinate() + coordinate() + "3021 350 350 " +
               std::to_string(random() % 180) + " " + attributes() + " X";
      case 8:
        return "L " + coordinate() + attributes();  // reads the earlier line's first tokens
      case 9:
        return "X 1 2";
      case 10:
        return random() % 4 == 0 ? "C 0 0 -1 0 1" : "";  // the preview refuses a negative radius
      default:
        return "L " + coordinate() + coordinate() + coordinate() + coordinate() + "0 " +
               std::to_string(1 + random() % 7);
    }
  };
  for (int file = 0; file < 12; ++file) {
    std::vector<std::string> lines;
    const int count = 5 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) lines.push_back(record());
    const std::string plot = PlotFile(lines);
    SCOPED_TRACE("generated file " + std::to_string(file) + ":\n" + plot);
    ExpectSameAsOneByOne(plot);
  }
}

}  // namespace
}  // namespace morva
