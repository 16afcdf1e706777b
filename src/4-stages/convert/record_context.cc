// Token access and preview numbers shared by the record translators.
#include "record_context.h"

#include <cmath>
#include <limits>

#include "text/error.h"
#include "text/plain_number.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// Whole numbers below this are written by the number-to-text rule with all
// their digits, in plain form.
constexpr int64_t kWholeFieldLimit = 1000000000000000;

}  // namespace

void AppendWholeField(std::string& line, int64_t value) {
  char field[kWholeNumberChars + 1];
  char* const end = field + sizeof field;
  end[-1] = ',';
  const char* begin = WriteWholeNumberBackward(end - 1, value);
  line.append(begin, static_cast<size_t>(end - begin));
}

const std::string& Token(const RecordContext& context, int index, std::string_view routine) {
  if (index < 0 || index >= kRecordTokenSlots) RaiseError(kIndexOutOfRange, routine);
  if (index > context.known_tokens) throw UnknownCarriedState{};
  return context.state.Carried.RecordTokens[static_cast<size_t>(index)];
}

double AppendOffsetField(std::string& line, std::string_view token, int16_t offset,
                         bool& readable) {
  // A token of a few digits (all a plot file holds once the decimals are
  // cut): the sum is an exact whole number, written with all its digits,
  // and the field reads back as exactly this sum.
  int64_t whole = 0;
  if (ReadPlainInteger(token, whole)) {
    const int64_t sum = whole + offset;
    if (sum > -kWholeFieldLimit && sum < kWholeFieldLimit) {
      AppendWholeField(line, sum);
      return static_cast<double>(sum);
    }
  }
  // The number-offset function, spelled out so that its sum is at hand.
  const double sum = TextToNumber(token) + static_cast<double>(offset);
  if (std::fabs(sum) < static_cast<double>(kWholeFieldLimit) && sum == std::floor(sum)) {
    // A whole number below 10^15 is written with all its digits and reads
    // back as exactly this sum: the number-to-text rule's plain form,
    // without its leading blank, composed in place.
    AppendWholeField(line, static_cast<int64_t>(sum));
    return sum;
  }
  readable = false;
  const size_t start = line.size();
  AppendNumberToText(line, sum);
  if (line[start] == ' ') line.erase(start, 1);
  line.push_back(',');
  return FieldValueAt(line, start);
}

double FieldValueAt(const std::string& line, size_t start) {
  // Without its comma a whole-number field is a plain integer text, which
  // the number reader takes by its short cut; the value is the same.
  std::string_view field = std::string_view(line).substr(start);
  if (!field.empty() && field.back() == ',') field.remove_suffix(1);
  return TextToNumber(field);
}

float ToSingle(double value, std::string_view routine) {
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    RaiseError(kOverflow, routine);
  }
  return static_cast<float>(value);
}

uint16_t PreviewPattern(RecordContext& context) {
  if (context.pattern_of != context.state.Carried.PreviewLinePattern) {
    context.pattern_of.assign(context.state.Carried.PreviewLinePattern);
    context.pattern = static_cast<uint16_t>(RoundToInteger(TextToNumber(context.pattern_of)));
  }
  return context.pattern;
}

}  // namespace morva
