// The read loop of a conversion run: every plot-file line is read, split
// into RecordTokens and handed to the translator its kind names.
#pragma once

#include <cstdint>

#include "convert/plot_line_reader.h"
#include "convert/record_context.h"

namespace morva {

// Token 0 (RecordKind) chooses the translator; other kinds are skipped.
void TranslateRecord(RecordContext& context);

// Reads, splits and translates the next line; the plot file must not be at
// its end. lines_read counts it before it is read.
void TranslateNextLine(PlotLineReader& plot, RecordContext& context, int64_t& lines_read);

// Keeps the context's tokens (KeepTokens) as it goes, however the lines
// before end: declared after the reader whose lines they may view.
class TokensKeptOnExit {
 public:
  explicit TokensKeptOnExit(RecordContext& context) : context_(context) {}
  TokensKeptOnExit(const TokensKeptOnExit&) = delete;
  TokensKeptOnExit& operator=(const TokensKeptOnExit&) = delete;
  ~TokensKeptOnExit() {
    if (!context_.tokens.empty()) KeepTokens(context_);
  }

 private:
  RecordContext& context_;
};

// Translates lines until the plot file ends. lines_read counts every line
// read, the one in which an error arises included, and numbers the lines
// for the GRA writer's check.
void TranslatePlotLines(PlotLineReader& plot, RecordContext& context, int64_t& lines_read);

}  // namespace morva
