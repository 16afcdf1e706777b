// Line kind to GRA line type and preview pattern, pen to width and colour,
// and the attribute line written on change.
#include "convert/pen_attributes.h"

#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

struct LineKind {
  const char* token;
  const char* line_type_field;
  const char* preview_pattern;
};

// Kinds 1 and 2 are crossed on purpose; 3 and 4 share a GRA type and differ
// only on the preview.
constexpr LineKind kLineKinds[] = {
    {"0", "0,", "&HFFFF"}, {"1", "2,", "&HFCFC"}, {"2", "1,", "&HF0F0"},
    {"3", "3,", "&HF99F"}, {"4", "3,", "&H333F"},
};

}  // namespace

int16_t CurrentPenNumber(const ProgramState& state) {
  const std::string& token = TokenAt(state, state.LastTokenIndex, "SetPenAttributes");
  const int16_t pen = RoundToInteger(TextToNumber(token));
  if (pen < 0 || pen >= kPenSlots) RaiseError(kIndexOutOfRange, "SetPenAttributes");
  return pen;
}

void SetPenAttributes(RecordContext& context) {
  ProgramState& state = context.state;
  const std::string& kind = TokenAt(state, state.LastTokenIndex - 1, "SetPenAttributes");
  for (const LineKind& known : kLineKinds) {
    if (kind == known.token) {
      state.LineTypeField.assign(known.line_type_field);
      state.PreviewLinePattern.assign(known.preview_pattern);
      break;
    }
  }

  const int16_t pen = CurrentPenNumber(state);
  const std::string& color = state.PenScreenColor[static_cast<size_t>(pen)];
  std::string& line = context.attribute;
  line.assign("A,4,");
  line.append(state.LineTypeField);
  line.append(state.PenWidthTable[static_cast<size_t>(pen)]).push_back(',');
  line.append(color).push_back(',');
  line.append("0,");

  if (line != state.LastAttributeLine) {
    context.gra.WriteLine(line);
    context.drawing.SetDrawColor(RoundToInteger(TextToNumber(color)));
    state.LastAttributeLine.assign(line);
  }
}

}  // namespace morva
