// The two shared functions built on the text and number rules: the
// number-offset function, which moves a coordinate field by a margin, and
// the text-before function, which cuts a text at its first separator.
#include "text/text_rules.h"

namespace morva {

void AppendNumberOffset(std::string& out, std::string_view field, int16_t offset) {
  double value = TextToNumber(field) + static_cast<double>(offset);
  size_t start = out.size();
  AppendNumberToText(out, value);
  // TrimLeading: the number's text begins with at most one blank.
  if (out[start] == ' ') out.erase(start, 1);
  out += ',';
}

std::string NumberOffset(std::string_view field, int16_t offset) {
  std::string text;
  AppendNumberOffset(text, field, offset);
  return text;
}

std::string TextBefore(std::string_view text, std::string_view separator) {
  // A separator that does not occur makes the count -1: error 5 from CutText.
  return CutText(text, 1, FindInText(1, text, separator) - 1);
}

}  // namespace morva
