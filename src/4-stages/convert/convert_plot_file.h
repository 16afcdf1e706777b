// The conversion run: plot file InputFile to GRA file OutputFile, one line
// after the other with a preview, or in pieces on threads without one.
#pragma once

#include <cstdint>
#include <optional>

#include "chunked_conversion.h"
#include "gra_writer.h"
#include "platform/drawing.h"
#include "platform/file_system.h"
#include "state/program_state.h"

namespace morva {

struct ConversionResult {
  int64_t lines_read = 0;
  // The first GRA line at which Ngraph will stop reading, if any: the file
  // holds what the records composed, but Ngraph shows no more of it.
  std::optional<RefusedGraLine> refused;
};

// Opens both files, writes the header, translates every plot-file line,
// writes the trailer and closes both files; draws every element through
// `drawing`. Errors are raised as MorvaError carrying the plot file's name
// and line number; the GRA file then keeps what was written before the
// error.
ConversionResult ConvertPlotFile(ProgramState& state, FileSystem& files, Drawing& drawing);

// ConvertPlotFile without a preview, in pieces of the given size (tests use
// tiny pieces to put a cut between every two lines).
ConversionResult ConvertPlotFileInChunks(ProgramState& state, FileSystem& files,
                                         const ChunkOptions& options);

}  // namespace morva
