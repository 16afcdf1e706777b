// The conversion run: plot file InputFile to GRA file OutputFile, one line
// after the other, or in pieces on threads, with or without a preview.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "convert/chunked_conversion.h"
#include "convert/gra_writer.h"
#include "platform/drawing.h"
#include "platform/file_system.h"
#include "platform/layered_drawing.h"
#include "state/program_state.h"
#include "text/error.h"

namespace morva {

struct ConversionResult {
  int64_t lines_read = 0;
  // The first GRA line at which Ngraph will stop reading, if any: the file
  // holds what the records composed, but Ngraph shows no more of it.
  std::optional<RefusedGraLine> refused;
  // The first character Ngraph will not show, if any.
  std::optional<HiddenCharacter> hidden;
};

// A numbered error that stopped the translation of the plot-file lines,
// with the first GRA line of the partial file at which Ngraph will stop
// reading, if one was written before the error.
class ConversionError : public MorvaError {
 public:
  ConversionError(const MorvaError& error, std::optional<RefusedGraLine> refused_line)
      : MorvaError(error), refused(std::move(refused_line)) {}
  std::optional<RefusedGraLine> refused;
};

// Opens both files, writes the header, translates every plot-file line,
// writes the trailer and closes both files; draws every element through
// `drawing`. An error in the plot-file lines is raised as ConversionError
// carrying the plot file's name and line number; the GRA file then keeps
// what was written before the error.
ConversionResult ConvertPlotFile(ProgramState& state, FileSystem& files, Drawing& drawing);

// ConvertPlotFile without a preview, in pieces of the given size (tests use
// tiny pieces to put a cut between every two lines).
ConversionResult ConvertPlotFileInChunks(ProgramState& state, FileSystem& files,
                                         const ChunkOptions& options);
// The same drawn on `picture`: the GRA file, the errors and the page are
// those of ConvertPlotFile drawing on the page one line after the other.
ConversionResult ConvertPlotFileInChunks(ProgramState& state, FileSystem& files,
                                         const ChunkOptions& options, LayeredDrawing& picture);

}  // namespace morva
