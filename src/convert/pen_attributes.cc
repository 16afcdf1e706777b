// Line kind to GRA line type and preview pattern, pen to width and colour,
// and the attribute line written on change.
#include "convert/pen_attributes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "convert/ngraph_reading.h"
#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

struct LineKind {
  char token;
  const char* line_type_field;
  const char* preview_pattern;
};

// Kinds 1 and 2 are crossed on purpose; 3 and 4 share a GRA type and differ
// only on the preview.
constexpr LineKind kLineKinds[] = {
    {'0', "0,", "&HFFFF"}, {'1', "2,", "&HFCFC"}, {'2', "1,", "&HF0F0"},
    {'3', "3,", "&HF99F"}, {'4', "3,", "&H333F"},
};

constexpr const char* kRoutine = "SetPenAttributes";

// The pen number of the record: its pen token rounded half to even.
int16_t PenNumber(std::string_view token) {
  const int16_t pen = RoundToInteger(TextToNumber(token));
  if (pen < 0 || pen >= kPenSlots) RaiseError(kIndexOutOfRange, kRoutine);
  return pen;
}

}  // namespace

void AppendPenField(std::string& line, const std::string& table_text) {
  if (NgraphReadsWholeNumber(table_text)) {
    line.append(table_text).push_back(',');
    return;
  }
  // A text the number rules cannot read (a settings file may hold any)
  // counts as 0: the field never stops the conversion.
  double value = 0;
  try {
    value = TextToNumber(table_text);
  } catch (const MorvaError&) {
  }
  if (std::isnan(value)) value = 0;
  // Ngraph keeps its values in 32 bits.
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  AppendWholeField(line,
                   static_cast<int64_t>(std::clamp(std::nearbyint(value), kLowest, kHighest)));
}

void SetPenAttributes(RecordContext& context) {
  ProgramState& state = context.state;
  const std::string_view kind = Token(context, state.Carried.LastTokenIndex - 1, kRoutine);
  const std::string_view pen_token = Token(context, state.Carried.LastTokenIndex, kRoutine);
  // Within a run the tables are fixed, so the same tokens give the same
  // line type, pattern and attribute line as the last call, which wrote or
  // kept that line already.
  if (context.pen_tokens_known && kind == context.last_kind_token &&
      pen_token == context.last_pen_token)
    return;

  for (const LineKind& known : kLineKinds) {
    if (kind.size() == 1 && kind[0] == known.token) {
      state.Carried.LineTypeField.assign(known.line_type_field);
      state.Carried.PreviewLinePattern.assign(known.preview_pattern);
      context.line_type_known = true;
      break;
    }
  }
  if (!context.line_type_known) throw UnknownCarriedState{};

  const int16_t pen = PenNumber(pen_token);
  context.pen = pen;
  const std::string& color = state.PenScreenColor[pen];
  std::string& line = context.attribute;
  line.assign("A,4,");
  line.append(state.Carried.LineTypeField);
  AppendPenField(line, state.PenWidthTable[pen]);
  const size_t color_start = line.size();
  AppendPenField(line, color);
  context.color_field.assign(line, color_start);
  line.append("0,");

  if (line != state.Carried.LastAttributeLine) {
    // Written only on change, so checked like any line at no cost worth
    // a short cut.
    context.gra.WriteLine(line);
    context.drawing.SetDrawColor(RoundToInteger(TextToNumber(color)));
    state.Carried.LastAttributeLine.assign(line);
  }
  context.last_kind_token.assign(kind);
  context.last_pen_token.assign(pen_token);
  context.pen_tokens_known = true;
}

}  // namespace morva
