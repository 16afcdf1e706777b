// The conversion run: header, one record per plot-file line, trailer. On an
// error the GRA file is closed with everything written so far and the error
// leaves with the plot file's name and line number. The lines are read one
// after the other and drawn, or, for a caller that draws nothing, in pieces
// on threads (ConvertPlotFileInChunks).
#include "convert_plot_file.h"

#include <memory>

#include "gra_writer.h"
#include "plot_line_reader.h"
#include "record_context.h"
#include "text/error.h"
#include "translate_lines.h"

namespace morva {
namespace {

constexpr const char* kHeaderLines[] = {
    " Ngraph GRA file",     "Creator: MORVA Ver 1.00",   "I,3,0,4000,21000,",
    "%,-1,Graphics Begin,", "V,5,0,4000,21000,25000,1,", "%,-1,CANDY5(4) V5(V3) File,",
};
constexpr const char* kTrailerLines[] = {
    "%,-1,Graphics end,",
    "E,0,",
};

// `chunks` null: one line after the other through `drawing`.
ConversionResult Convert(ProgramState& state, FileSystem& files, Drawing& drawing,
                         const ChunkOptions* chunks) {
  // The plot file first: when it cannot be opened, an existing GRA file is
  // left untouched.
  std::unique_ptr<ByteReader> plot_file = files.OpenForReading(state.InputFile);
  GraWriter gra(files.OpenForWriting(
      state.OutputFile, state.ReplaceOutputFile ? WriteMode::kReplace : WriteMode::kCreateNew));
  // From now on the file is this program's own: a margin re-run replaces it.
  state.ReplaceOutputFile = true;
  state.WrittenFile = files.FoundName(state.OutputFile);
  for (const char* line : kHeaderLines) gra.WriteLine(line);

  int64_t lines_read = 0;
  try {
    if (chunks != nullptr) {
      TranslateInChunks(*plot_file, state, gra, lines_read, *chunks);
    } else {
      PlotLineReader plot(std::move(plot_file));
      RecordContext context{state, gra, drawing};
      TranslatePlotLines(plot, context, lines_read);
    }
  } catch (MorvaError& error) {
    error.SetPlotPosition(state.InputFile, lines_read);
    gra.CloseAfterError();
    throw;
  }
  plot_file.reset();

  for (const char* line : kTrailerLines) gra.WriteLine(line);
  // The next run writes its first attribute line whatever this one ended on.
  state.Carried.LastAttributeLine.clear();
  gra.Close();
  return ConversionResult{lines_read, gra.FirstRefusedLine()};
}

}  // namespace

ConversionResult ConvertPlotFile(ProgramState& state, FileSystem& files, Drawing& drawing) {
  return Convert(state, files, drawing, nullptr);
}

ConversionResult ConvertPlotFileInChunks(ProgramState& state, FileSystem& files,
                                         const ChunkOptions& options) {
  NoDrawing nothing;
  return Convert(state, files, nothing, &options);
}

}  // namespace morva
