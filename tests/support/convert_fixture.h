// Shared helpers of the conversion tests: a program state with the default
// settings, a conversion of an in-memory plot file, and the GRA file split
// into its header, its record lines and its trailer.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "convert/convert_plot_file.h"
#include "convert/ngraph_reading.h"
#include "fakes/memory_file_system.h"
#include "state/program_state.h"
#include "support/gra_file.h"
#include "support/recording_drawing.h"
#include "text/error.h"

namespace morva {

inline constexpr const char* kPlotName = "IN.V5";
inline constexpr const char* kGraName = "OUT.GRA";

// The default settings of a first run: Times, Mincho, Roman, no margins.
inline ProgramState DefaultState() {
  ProgramState state;
  LoadPromptTextsAndDefaults(state);
  state.InputFile = kPlotName;
  state.OutputFile = kGraName;
  state.FontNumberField = "0,";
  state.KanjiFaceField = "2,";
  state.FontStyleField = "0,";
  return state;
}

// The CR LF lines of a text, without their line ends; a last line that
// lacks CR LF comes back with "<no CR LF>" appended.
inline std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct ConvertResult {
  std::string gra;  // the whole GRA file
  std::vector<std::string>
      records;            // its lines after the header (and before the trailer when complete)
  bool complete = false;  // header and trailer both there
  std::optional<MorvaError> error;  // what the run raised, if anything
  int64_t lines_read = -1;
  std::optional<RefusedGraLine> refused;  // where Ngraph stops reading
};

// One conversion run of `plot` in `files` (which keeps the GRA file and any
// earlier output) with `state` and `drawing`.
inline ConvertResult Convert(ProgramState& state, MemoryFileSystem& files,
                             RecordingDrawing& drawing, const std::string& plot) {
  ConvertResult result;
  files.files[kPlotName] = plot;
  try {
    const ConversionResult conversion = ConvertPlotFile(state, files, drawing);
    result.lines_read = conversion.lines_read;
    result.refused = conversion.refused;
  } catch (const MorvaError& error) {
    result.error = error;
  }
  result.gra = files.files[kGraName];
  std::string body = result.gra;
  if (body.compare(0, GraHeader().size(), GraHeader()) == 0) body.erase(0, GraHeader().size());
  const std::string& trailer = GraTrailer();
  result.complete = result.gra.size() >= GraHeader().size() + trailer.size() &&
                    result.gra.compare(0, GraHeader().size(), GraHeader()) == 0 &&
                    body.size() >= trailer.size() &&
                    body.compare(body.size() - trailer.size(), trailer.size(), trailer) == 0;
  if (result.complete) body.erase(body.size() - trailer.size());
  result.records = SplitCrLf(body);
  return result;
}

// The same with a fresh state and file system.
inline ConvertResult ConvertFresh(const std::string& plot, RecordingDrawing& drawing) {
  ProgramState state = DefaultState();
  MemoryFileSystem files;
  return Convert(state, files, drawing, plot);
}

using Lines = std::vector<std::string>;

// The GRA line at which Ngraph stops reading the records as written, by
// the full rule: the line a conversion must report, whatever short cuts
// its composers take. Empty for none.
inline std::string FirstRefusedByRule(const std::vector<std::string>& records) {
  std::string written;
  for (const std::string& line : records) written += line + "\r\n";
  return std::string(GraLineNgraphStopsAt(written).value_or(""));
}

inline void PrintTo(const RefusedGraLine& refused, std::ostream* out) {
  *out << "plot line " << refused.plot_line << ": '" << refused.text << "'";
}

}  // namespace morva

namespace morva {

// A plot file of these lines, each ended by CR LF.
inline std::string PlotFile(const Lines& lines) {
  std::string plot;
  for (const std::string& line : lines) plot += line + "\r\n";
  return plot;
}

// One case of a record table: plot-file lines in, GRA record lines and
// preview calls out, and the error that stops the run (0 for none).
struct RecordCase {
  const char* name;
  Lines plot;
  Lines records;
  Lines draws;
  int error = 0;
  int16_t left = 0;
  int16_t top = 0;
};

inline void ExpectRecordCase(const RecordCase& c, ProgramState state = DefaultState()) {
  SCOPED_TRACE(c.name);
  state.LeftOffset = c.left;
  state.TopOffset = c.top;
  MemoryFileSystem files;
  RecordingDrawing drawing;
  const ConvertResult result = Convert(state, files, drawing, PlotFile(c.plot));
  EXPECT_EQ(result.records, c.records);
  EXPECT_EQ(drawing.calls, c.draws);
  EXPECT_EQ(files.open_files, 0);
  if (c.error == 0) {
    EXPECT_FALSE(result.error.has_value())
        << "error " << result.error->number() << " in " << result.error->routine();
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.refused ? result.refused->text : "", FirstRefusedByRule(result.records));
  } else {
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->number(), c.error) << result.error->routine();
    EXPECT_FALSE(result.complete);
  }
}

}  // namespace morva
