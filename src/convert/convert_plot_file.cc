// The conversion run: header, one record per plot-file line, trailer. On an
// error the GRA file is closed with everything written so far and the error
// leaves with the plot file's name and line number.
#include "convert/convert_plot_file.h"

#include <string>

#include "convert/gra_writer.h"
#include "convert/plot_line_reader.h"
#include "convert/record_context.h"
#include "convert/shape_records.h"
#include "convert/split_plot_line.h"
#include "convert/text_record.h"
#include "text/error.h"

namespace morva {
namespace {

constexpr const char* kHeaderLines[] = {
    " Ngraph GRA file",
    "Creator: MORVA Ver 1.00",
    "I,3,0,4000,21000,",
    "%,-1,Graphics Begin,",
    "V,5,0,4000,21000,25000,1,",
    "%,-1,CANDY5(4) V5(V3) File,",
};
constexpr const char* kTrailerLines[] = {
    "%,-1,Graphics end,",
    "E,0,",
};

// Token 0 names the translator; any other kind is skipped.
void TranslateRecord(RecordContext& context) {
  const std::string& kind = context.state.RecordKind;
  if (kind.size() != 1) return;
  switch (kind[0]) {
    case 'L': TranslateLineRecord(context); break;
    case 'A': TranslateArcRecord(context); break;
    case 'C': TranslateCircleRecord(context); break;
    case 'B': TranslatePolylineRecord(context); break;
    case 'K': TranslateTextRecord(context); break;
    default: break;
  }
}

}  // namespace

int64_t ConvertPlotFile(ProgramState& state, FileSystem& files, Drawing& drawing) {
  // The plot file first: when it cannot be opened, an existing GRA file is
  // left untouched.
  PlotLineReader plot(files.OpenForReading(state.InputFile));
  GraWriter gra(files.OpenForWriting(state.OutputFile));
  RecordContext context{state, gra, drawing};
  for (const char* line : kHeaderLines) gra.WriteLine(line);

  int64_t lines_read = 0;
  std::string plot_line;
  try {
    while (!plot.AtEnd()) {
      ++lines_read;
      plot.ReadLine(plot_line);
      SplitPlotLine(state, plot_line);
      state.RecordKind.assign(state.RecordTokens[0]);
      TranslateRecord(context);
    }
  } catch (MorvaError& error) {
    error.SetPlotPosition(state.InputFile, lines_read);
    gra.CloseAfterError();
    throw;
  }

  for (const char* line : kTrailerLines) gra.WriteLine(line);
  // The next run writes its first attribute line whatever this one ended on.
  state.LastAttributeLine.clear();
  plot.Close();
  gra.Close();
  return lines_read;
}

}  // namespace morva
