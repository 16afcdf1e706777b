// The conversion run: header, one record per plot-file line, trailer. On an
// error the GRA file is closed with everything written so far and the error
// leaves with the plot file's name and line number. The lines are read one
// after the other and drawn, or in pieces on threads, each drawn into a
// layer of its own when there is a picture (ConvertPlotFileInChunks).
#include "convert/convert_plot_file.h"

#include <memory>

#include "convert/gra_writer.h"
#include "convert/plot_line_reader.h"
#include "convert/record_context.h"
#include "convert/translate_lines.h"
#include "text/error.h"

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

// `chunks` null: one line after the other through `drawing`; else in
// pieces, drawn on `picture` when there is one.
ConversionResult Convert(ProgramState& state, FileSystem& files, Drawing& drawing,
                         const ChunkOptions* chunks, LayeredDrawing* picture) {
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
      TranslateInChunks(*plot_file, state, gra, lines_read, *chunks, picture);
    } else {
      ByteReader& file = *plot_file;
      PlotLineReader plot(std::move(plot_file));
      RecordContext context{state, gra, drawing};
      context.plot_file = &file;
      TranslatePlotLines(plot, context, lines_read);
    }
  } catch (MorvaError& error) {
    error.SetPlotPosition(state.InputFile.Sjis(), lines_read);
    gra.CloseAfterError();
    throw ConversionError(error, gra.FirstRefusedLine());
  }
  plot_file.reset();

  for (const char* line : kTrailerLines) gra.WriteLine(line);
  // The next run writes its first attribute line whatever this one ended on.
  state.Carried.LastAttributeLine.clear();
  gra.Close();
  return ConversionResult{lines_read, gra.FirstRefusedLine(), gra.FirstHiddenCharacter()};
}

}  // namespace

ConversionResult ConvertPlotFile(ProgramState& state, FileSystem& files, Drawing& drawing) {
  return Convert(state, files, drawing, nullptr, nullptr);
}

ConversionResult ConvertPlotFileInChunks(ProgramState& state, FileSystem& files,
                                         const ChunkOptions& options) {
  NoDrawing nothing;
  return Convert(state, files, nothing, &options, nullptr);
}

ConversionResult ConvertPlotFileInChunks(ProgramState& state, FileSystem& files,
                                         const ChunkOptions& options, LayeredDrawing& picture) {
  return Convert(state, files, picture, &options, &picture);
}

}  // namespace morva
