// The conversion run: plot file InputFile to GRA file OutputFile.
#pragma once

#include <cstdint>

#include "app/program_state.h"
#include "platform/file_system.h"
#include "preview/drawing.h"

namespace morva {

// Opens both files, writes the header, translates every plot-file line,
// writes the trailer and closes both files; draws every element through
// `drawing`. Returns the number of plot-file lines read. Errors are raised
// as MorvaError carrying the plot file's name and line number; the GRA file
// then keeps what was written before the error.
int64_t ConvertPlotFile(ProgramState& state, FileSystem& files, Drawing& drawing);

}  // namespace morva
