// Token access and preview numbers shared by the record translators.
#include "convert/record_context.h"

#include <cmath>
#include <limits>

#include "text/error.h"
#include "text/plain_number.h"
#include "text/text_rules.h"

namespace morva {
void AppendWholeField(std::string& line, int64_t value) {
  char field[kWholeNumberChars + 1];
  char* const end = field + sizeof field;
  end[-1] = ',';
  const char* begin = WriteWholeNumberBackward(end - 1, value);
  line.append(begin, static_cast<size_t>(end - begin));
}

void BindTokens(RecordContext& context) {
  if (!context.tokens.empty()) return;
  const std::vector<std::string>& owned = context.state.Carried.RecordTokens;
  context.tokens.assign(owned.begin(), owned.end());
  context.tokens_elsewhere = -1;
}

void KeepTokens(RecordContext& context) {
  std::vector<std::string>& owned = context.state.Carried.RecordTokens;
  for (int i = 0; i <= context.tokens_elsewhere; ++i) {
    std::string& copy = owned[static_cast<size_t>(i)];
    std::string_view& token = context.tokens[static_cast<size_t>(i)];
    if (token.data() == copy.data()) {
      // Its own copy, cut short by the split.
      copy.resize(token.size());
    } else if (token.size() <= 16) {
      // Most tokens are numbers of a few digits, about as long as the one
      // before in their entry: the storage is reused.
      copy.resize(token.size());
      CopyFewBytes(copy.data(), token.data(), token.size());
    } else {
      copy.assign(token);
    }
    token = copy;
  }
  context.tokens_elsewhere = -1;
}

void AppendTokenText(RecordContext& context, std::string_view token, const LongTokenPlace& place) {
  if (place.length == 0) {
    context.line.append(token);
    return;
  }
  if (!context.copies_long_tokens) throw UnknownCarriedState{};
  // A run that cannot read its plot file back cannot write the token.
  if (context.plot_file == nullptr) RaiseError(kDeviceIoError, "ReadAt");
  context.insertions.push_back({context.line.size(), place.begin, place.end, place.length});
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

uint16_t PreviewPattern(RecordContext& context) {
  if (context.pattern_of != context.state.Carried.PreviewLinePattern) {
    context.pattern_of.assign(context.state.Carried.PreviewLinePattern);
    context.pattern = static_cast<uint16_t>(RoundToInteger(TextToNumber(context.pattern_of)));
  }
  return context.pattern;
}

}  // namespace morva
