// Ngraph's reader of the old GRA form, as far as it decides whether a line
// is taken: a line is cut at its first CR, LF or NUL; blanks and tabs before
// the command letter are skipped and a line left empty is taken. Numbers are
// read by strtol in base 10 and must use up their whole field; fields longer
// than 255 bytes and more than 49 values overrun Ngraph's buffers.
#include "convert/ngraph_reading.h"

#include <algorithm>
#include <cstdint>

namespace morva {
namespace {

constexpr std::string_view kCommandLetters = "IEX%VAOMNLTCBPDFSK";
constexpr std::string_view kTextCommands = "%SK";
constexpr std::string_view kSeparators = " \t,";
constexpr size_t kLongestField = 255;
constexpr int64_t kMostValues = 50;  // the value count included

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The field as strtol takes it whole: white space that can stand in a
// field, an optional sign, at least one digit. Sets `value`, saturated far
// beyond any count.
bool ReadsAsInteger(std::string_view field, int64_t& value) {
  size_t at = 0;
  while (at < field.size() && (field[at] == '\v' || field[at] == '\f')) ++at;
  bool negative = false;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) negative = field[at++] == '-';
  if (at == field.size()) return false;
  value = 0;
  for (; at < field.size(); ++at) {
    if (!IsDigit(field[at])) return false;
    if (value < 1000000) value = value * 10 + (field[at] - '0');
  }
  if (negative) value = -value;
  return true;
}

// One line as Ngraph's line reader hands it over: no CR, LF or NUL in it.
bool TakesLine(std::string_view line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos) return true;
  const char letter = line[at];
  if (kCommandLetters.find(letter) == std::string_view::npos) return false;
  std::string_view rest = line.substr(at + 1);
  if (kTextCommands.find(letter) != std::string_view::npos) {
    const size_t first = rest.find(',');
    return first != std::string_view::npos && rest.find(',', first + 1) != std::string_view::npos;
  }
  // The value count is read as the first of the values it counts on.
  int64_t wanted = 1;
  for (int64_t read = 0; read < wanted; ++read) {
    const size_t start = rest.find_first_not_of(kSeparators);
    if (start == std::string_view::npos) return false;
    rest.remove_prefix(start);
    const size_t length = std::min(rest.find_first_of(kSeparators), rest.size());
    if (length > kLongestField) return false;
    int64_t value = 0;
    if (!ReadsAsInteger(rest.substr(0, length), value)) return false;
    if (read == 0) {
      wanted = value + 1;
      if (wanted > kMostValues) return false;
    }
    rest.remove_prefix(length);
  }
  return true;
}

}  // namespace

bool NgraphReadsWholeNumber(std::string_view field) {
  int64_t value = 0;
  return field.size() <= kLongestField && field.find_first_of(kSeparators) == std::string_view::npos &&
         field.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
         ReadsAsInteger(field, value);
}

bool NgraphStopsReadingAt(std::string_view line) {
  constexpr std::string_view kLineEnds("\r\n\0", 3);
  for (;;) {
    const size_t end = line.find_first_of(kLineEnds);
    if (!TakesLine(line.substr(0, end))) return true;
    if (end == std::string_view::npos) return false;
    // A CR and the LF after it end one line.
    const size_t next = line[end] == '\r' && end + 1 < line.size() && line[end + 1] == '\n' ? end + 2 : end + 1;
    line.remove_prefix(next);
  }
}

}  // namespace morva
