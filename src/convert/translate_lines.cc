// The read loop shared by whole runs and by runs over pieces of a file.
#include "convert/translate_lines.h"

#include <algorithm>
#include <string>

#include "convert/record_kinds.h"
#include "convert/split_plot_line.h"

namespace morva {

void TranslateRecord(RecordContext& context) {
  if (const RecordKindEntry* kind = FindRecordKind(context.state.Carried.RecordKind)) {
    kind->translate(context);
  }
}

namespace {

// The split of a line read in place: its tokens are views into it until
// its lines are done (TokensKeptOnExit), or copied at once when the line
// was not handed out where it stands.
void SplitIntoViews(PlotLineReader& plot, RecordContext& context) {
  ProgramState& state = context.state;
  BindTokens(context);
  const std::string_view line = plot.ReadLine();
  try {
    SplitPlotLine(state, context.tokens, line, plot.LongTokens());
  } catch (...) {
    // Every entry is set when the split gives up.
    context.tokens_elsewhere = kRecordTokenSlots - 1;
    KeepTokens(context);
    throw;
  }
  context.tokens_elsewhere = std::max<int>(context.tokens_elsewhere, state.Carried.LastTokenIndex);
  if (!plot.LineStaysPut()) KeepTokens(context);
}

}  // namespace

void TranslateNextLine(PlotLineReader& plot, RecordContext& context, int64_t& lines_read) {
  ProgramState& state = context.state;
  ++lines_read;
  context.gra.SetPlotLine(lines_read);
  if (plot.ReadsInPlace()) {
    SplitIntoViews(plot, context);
  } else {
    // Lines that go with the next read: the tokens are copied as they are cut.
    if (!context.tokens.empty()) {
      KeepTokens(context);
      context.tokens.clear();
    }
    const std::string_view line = plot.ReadLine();
    SplitPlotLine(state, line, plot.LongTokens());
  }
  // The entries this line wrote are known from now on.
  context.known_tokens = std::max<int>(context.known_tokens, state.Carried.LastTokenIndex);
  state.Carried.RecordKind.assign(Token(context, 0, "TranslateNextLine"));
  TranslateRecord(context);
}

void TranslatePlotLines(PlotLineReader& plot, RecordContext& context, int64_t& lines_read) {
  const TokensKeptOnExit kept(context);
  while (!plot.AtEnd()) TranslateNextLine(plot, context, lines_read);
}

}  // namespace morva
