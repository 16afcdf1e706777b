// Fuzz target for the text and number rules: any bytes as number text, as a
// text to search, cut and trim, and the number read written back as text.
// Only the numbered errors may come out; no crash, no undefined behaviour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "text/error.h"
#include "text/text_rules.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    double value = morva::TextToNumber(text);
    std::string written = morva::NumberToText(value);
    Check(written[0] == '-' || written[0] == ' ');
    std::string field = morva::NumberOffset(text, static_cast<int16_t>(size));
    Check(!field.empty() && field.back() == ',');
    morva::RoundToInteger(value);
  } catch (const morva::MorvaError& error) {
    int n = error.number();
    Check(n == 2 || n == 5 || n == 6 || n == 13);
  }
  // The first bytes choose a start and a pattern; the rest is the text.
  if (size >= 2) {
    int start = data[0] % 16 + 1;
    size_t pattern_length = data[1] % 4;
    std::string_view rest = text.substr(2);
    std::string_view pattern = rest.substr(0, std::min(pattern_length, rest.size()));
    int in_text = morva::FindInText(start, rest, pattern);
    int in_bytes = morva::FindBytes(start, rest, pattern);
    Check(in_text >= 0 && in_bytes >= 0 && static_cast<size_t>(in_bytes) <= rest.size() + 1);
    std::string cut = morva::CutText(rest, start, static_cast<int>(pattern_length));
    Check(rest.find(cut) != std::string_view::npos);
    Check(morva::TrimLeading(rest).size() <= rest.size());
    Check(morva::TrimTrailing(rest).size() <= rest.size());
    try {
      morva::CharFromCode(static_cast<int16_t>(data[0] << 8 | data[1]));
    } catch (const morva::MorvaError& error) {
      Check(error.number() == 5);
    }
  }
  return 0;
}
