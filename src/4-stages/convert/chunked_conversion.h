// A conversion run without a preview, spread over threads: the plot file is
// cut into pieces of whole lines, workers translate the pieces side by side
// as if nothing came before them, and the pieces' GRA lines are joined in
// order. A piece whose lines read state that earlier lines left (a token of
// a shorter line, the line type before any known line kind) or that stops
// on an error is translated again in order, so the GRA file, the errors and
// the state left behind are those of a run one line after the other. Where
// no line end can be told for long (a line without end, lines of NUL bytes,
// empty lines whose CRs follow LFs) the lines are read one after the other
// on the calling thread, so memory stays flat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gra_writer.h"
#include "platform/file_system.h"
#include "state/program_state.h"

namespace morva {

struct ChunkOptions {
  size_t chunk_bytes = 128 * 1024;  // about this much plot file per piece
  int workers = 0;                  // 0: as many as the machine offers, at most 8
  // A piece grows to at most about this much while no line end is found
  // in it; then the lines are read one after the other (tests use a few
  // bytes to read so on every input).
  size_t long_line_bytes = 1 << 20;
};

// Reads `plot` to its end and writes the records' GRA lines to `gra`;
// lines_read as for TranslatePlotLines.
void TranslateInChunks(ByteReader& plot, ProgramState& state, GraWriter& gra, int64_t& lines_read,
                       const ChunkOptions& options);

}  // namespace morva
