// A conversion run spread over threads: the plot file is cut into pieces
// of whole lines, workers translate the pieces side by side as if nothing
// came before them, and the pieces' GRA lines are joined in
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

#include "convert/gra_writer.h"
#include "convert/plot_line_reader.h"
#include "platform/file_system.h"
#include "platform/layered_drawing.h"
#include "state/program_state.h"

namespace morva {

// The workers of one conversion at most: with the preview the drawing keeps
// each of them busy (14 workers drew the 136 MB benchmark file 1.3x as fast
// as 8), and the pieces in flight grow with their count, so more would
// take the memory of a preview past 25 MB.
inline constexpr int kMaxWorkers = 14;

struct ChunkOptions {
  // About this much plot file per piece. Small enough that the pieces in
  // flight on every worker (and their preview layers) stay within a few
  // MB; twice as large cost 6 MB more on 14 workers and was no faster.
  size_t chunk_bytes = 64 * 1024;
  // 0: one for each allowed core, at most kMaxWorkers; below 0: no thread, each
  // piece translated as a worker would but on the calling thread, so the
  // same input runs the same code every time (the fuzz target's choice)
  int workers = 0;
  // A piece grows to at most about this much while no line end is found
  // in it; then the lines are read one after the other (tests use a few
  // bytes to read so on every input).
  size_t long_line_bytes = 256 * 1024;
  // The bytes of a token held (tests hold every token whole to compare).
  size_t held_token_bytes = kHeldTokenBytes;
  // The cores this run may use, as the caller asked the machine: the
  // workers' count where `workers` is 0, and room for a writer thread.
  int allowed_cores = 1;
};

// Reads `plot` to its end and writes the records' GRA lines to `gra`;
// lines_read as for TranslatePlotLines. With a `picture`, a piece
// translated side by side draws into a layer of its own, laid over the
// page as the piece is joined; a piece translated in order draws on the
// page itself. The page ends as a run one line after the other leaves it.
void TranslateInChunks(ByteReader& plot, ProgramState& state, GraWriter& gra, int64_t& lines_read,
                       const ChunkOptions& options, LayeredDrawing* picture = nullptr);

}  // namespace morva
