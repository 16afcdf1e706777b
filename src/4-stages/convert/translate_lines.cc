// The read loop shared by whole runs and by runs over pieces of a file.
#include "translate_lines.h"

#include <algorithm>
#include <string>

#include "shape_records.h"
#include "split_plot_line.h"
#include "text_record.h"

namespace morva {

void TranslateRecord(RecordContext& context) {
  const std::string& kind = context.state.Carried.RecordKind;
  if (kind.size() != 1) return;
  switch (kind[0]) {
    case 'L':
      TranslateLineRecord(context);
      break;
    case 'A':
      TranslateArcRecord(context);
      break;
    case 'C':
      TranslateCircleRecord(context);
      break;
    case 'B':
      TranslatePolylineRecord(context);
      break;
    case 'K':
      TranslateTextRecord(context);
      break;
    default:
      break;
  }
}

void TranslateNextLine(PlotLineReader& plot, RecordContext& context, int64_t& lines_read) {
  ProgramState& state = context.state;
  ++lines_read;
  context.gra.SetPlotLine(lines_read);
  SplitPlotLine(state, plot.ReadLine());
  // The entries this line wrote are known from now on.
  context.known_tokens = std::max<int>(context.known_tokens, state.Carried.LastTokenIndex);
  state.Carried.RecordKind.assign(state.Carried.RecordTokens[0]);
  TranslateRecord(context);
}

void TranslatePlotLines(PlotLineReader& plot, RecordContext& context, int64_t& lines_read) {
  while (!plot.AtEnd()) TranslateNextLine(plot, context, lines_read);
}

}  // namespace morva
