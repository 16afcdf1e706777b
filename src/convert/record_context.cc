// Token access and preview numbers shared by the record translators.
#include "convert/record_context.h"

#include <cmath>
#include <limits>

#include "text/error.h"
#include "text/text_rules.h"

namespace morva {

const std::string& TokenAt(const ProgramState& state, int index, std::string_view routine) {
  if (index < 0 || index >= kRecordTokenSlots) RaiseError(kIndexOutOfRange, routine);
  return state.RecordTokens[static_cast<size_t>(index)];
}

double AppendOffsetField(std::string& line, std::string_view token, int16_t offset) {
  const size_t start = line.size();
  AppendNumberOffset(line, token, offset);
  return FieldValueAt(line, start);
}

double FieldValueAt(const std::string& line, size_t start) {
  return TextToNumber(std::string_view(line).substr(start));
}

float ToSingle(double value, std::string_view routine) {
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    RaiseError(kOverflow, routine);
  }
  return static_cast<float>(value);
}

uint16_t PreviewPattern(const ProgramState& state) {
  return static_cast<uint16_t>(RoundToInteger(TextToNumber(state.PreviewLinePattern)));
}

}  // namespace morva
