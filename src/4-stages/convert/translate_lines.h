// The read loop of a conversion run: every plot-file line is read, split
// into RecordTokens and handed to the translator its kind names.
#pragma once

#include <cstdint>

#include "plot_line_reader.h"
#include "record_context.h"

namespace morva {

// Token 0 (RecordKind) chooses the translator; other kinds are skipped.
void TranslateRecord(RecordContext& context);

// Reads, splits and translates the next line; the plot file must not be at
// its end. lines_read counts it before it is read.
void TranslateNextLine(PlotLineReader& plot, RecordContext& context, int64_t& lines_read);

// Translates lines until the plot file ends. lines_read counts every line
// read, the one in which an error arises included, and numbers the lines
// for the GRA writer's check.
void TranslatePlotLines(PlotLineReader& plot, RecordContext& context, int64_t& lines_read);

}  // namespace morva
