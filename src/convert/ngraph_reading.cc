// Ngraph's reader of the old GRA form, as far as it decides whether a line
// is taken: a line is cut at its first CR, LF or NUL; blanks and tabs before
// the command letter are skipped and a line left empty is taken. Numbers are
// read by strtol in base 10 and must use up their whole field; fields longer
// than 255 bytes and more than 49 values overrun Ngraph's buffers. Every
// line of a conversion is checked, so each byte is looked at once, through
// a table of byte classes.
#include "convert/ngraph_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace morva {
namespace {

enum ByteClass : uint8_t {
  kOther,
  kDigit,
  kSign,
  kSeparator,  // blank, tab, comma
  kLineEnd,    // CR, LF, NUL
  kSpace,      // vertical tab, form feed: strtol skips them before a number
};

constexpr std::array<ByteClass, 256> kClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (char c = '0'; c <= '9'; ++c) classes[static_cast<uint8_t>(c)] = kDigit;
  classes['+'] = classes['-'] = kSign;
  classes[' '] = classes['\t'] = classes[','] = kSeparator;
  classes['\r'] = classes['\n'] = classes[0] = kLineEnd;
  classes['\v'] = classes['\f'] = kSpace;
  return classes;
}();

ByteClass ClassOf(char c) { return kClasses[static_cast<uint8_t>(c)]; }

// Command letters: those that carry numbers, and those of one text.
enum LetterKind : uint8_t { kNoCommand, kNumberCommand, kTextCommand };
constexpr std::array<LetterKind, 256> kLetters = [] {
  std::array<LetterKind, 256> letters{};
  for (char c : std::string_view("IEXVAOMNLTCBPDF"))
    letters[static_cast<uint8_t>(c)] = kNumberCommand;
  for (char c : std::string_view("%SK")) letters[static_cast<uint8_t>(c)] = kTextCommand;
  return letters;
}();

LetterKind KindOf(char letter) { return kLetters[static_cast<uint8_t>(letter)]; }

constexpr size_t kLongestField = 255;
constexpr int64_t kMostValues = 50;  // the value count included

// The field from `at` as strtol takes it whole: vertical tabs or form feeds,
// an optional sign, at least one digit, up to a separator or a line end.
// Moves `at` past it and sets `value`, saturated far beyond any count.
bool ReadInteger(std::string_view line, size_t& at, int64_t& value) {
  const size_t start = at;
  while (at < line.size() && ClassOf(line[at]) == kSpace) ++at;
  bool negative = false;
  if (at < line.size() && ClassOf(line[at]) == kSign) negative = line[at++] == '-';
  const size_t digits = at;
  value = 0;
  for (; at < line.size(); ++at) {
    const ByteClass c = ClassOf(line[at]);
    if (c == kSeparator || c == kLineEnd) break;
    if (c != kDigit) return false;
    if (value < 1000000) value = value * 10 + (line[at] - '0');
  }
  if (negative) value = -value;
  return at > digits && at - start <= kLongestField;
}

// Whether Ngraph takes the line that starts at `at`; moves `at` to the end
// of that line (its CR, LF or NUL, or the end of the text).
bool TakesLineAt(std::string_view line, size_t& at) {
  const auto to_line_end = [&] {
    while (at < line.size() && ClassOf(line[at]) != kLineEnd) ++at;
  };
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at == line.size() || ClassOf(line[at]) == kLineEnd) return true;
  const LetterKind kind = KindOf(line[at++]);
  if (kind == kNoCommand) {
    to_line_end();
    return false;
  }
  if (kind == kTextCommand) {
    int commas = 0;
    for (; at < line.size() && ClassOf(line[at]) != kLineEnd; ++at) commas += line[at] == ',';
    return commas >= 2;
  }
  // The value count is read as the first of the values it counts on.
  int64_t wanted = 1;
  for (int64_t read = 0; read < wanted; ++read) {
    while (at < line.size() && ClassOf(line[at]) == kSeparator) ++at;
    int64_t value = 0;
    if (at == line.size() || ClassOf(line[at]) == kLineEnd || !ReadInteger(line, at, value)) {
      to_line_end();
      return false;
    }
    if (read == 0) wanted = value + 1;
    if (wanted > kMostValues) {
      to_line_end();
      return false;
    }
  }
  to_line_end();
  return true;
}

// The form nearly every line of a conversion has: a command letter, then
// whole numbers of a few digits, each followed by one comma, and nothing
// else. Sets `taken` and returns true for such a line; false sends any other
// line to the full rule.
bool JudgePlainLine(std::string_view line, bool& taken) {
  if (line.size() < 2 || line[1] != ',' || KindOf(line[0]) != kNumberCommand) return false;
  const char* p = line.data() + 2;
  const char* const end = line.data() + line.size();
  int64_t count = 0;
  int64_t values = 0;
  while (p != end) {
    if (*p == '-') ++p;
    const char* const digits = p;
    while (p != end && static_cast<unsigned char>(*p - '0') < 10) ++p;
    if (p == digits || p == end || *p != ',' || p - digits > 9) return false;
    if (values == 0) {
      for (const char* d = digits; d != p; ++d) count = count * 10 + (*d - '0');
      if (digits != line.data() + 2) count = -count;
    }
    ++values;
    ++p;
  }
  if (values == 0) return false;
  taken = count + 1 <= kMostValues && values >= count + 1;
  return true;
}

}  // namespace

bool NgraphReadsWholeNumber(std::string_view field) {
  // The usual field, an optional sign and digits, without the table.
  const size_t sign = !field.empty() && (field[0] == '-' || field[0] == '+') ? 1 : 0;
  if (field.size() > sign && field.size() <= kLongestField &&
      std::all_of(field.begin() + sign, field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return true;
  }
  size_t at = 0;
  int64_t value = 0;
  return ReadInteger(field, at, value) && at == field.size();
}

// What is kept of a line too long to hold: fields a little longer than
// the longest Ngraph takes are refused as the whole field is, and values
// past the most it reads are never looked at.
constexpr size_t kKeptFieldBytes = kLongestField + 2;
constexpr size_t kKeptFields = kMostValues + 2;

void NgraphLineJudge::Add(std::string_view part) {
  for (const char c : part) {
    if (stops_) return;
    const ByteClass type = ClassOf(c);
    if (type == kLineEnd) {
      EndLine();
    } else if (!letter_seen_) {
      // Blanks and tabs before the letter are skipped; what follows it is
      // read as a field.
      if (c == ' ' || c == '\t') continue;
      kept_.push_back(c);
      letter_seen_ = true;
      in_field_ = true;
      fields_ = 1;
    } else if (type == kSeparator) {
      if (in_field_) {
        in_field_ = false;
        run_commas_ = 0;
        run_kept_ = false;
      }
      if (fields_ > kKeptFields) {
        // Past the values read only the commas of a text command count.
        if (c == ',' && tail_commas_ < 2) {
          kept_.push_back(',');
          ++tail_commas_;
        }
      } else if (c == ',' ? run_commas_ < 2 : !run_kept_) {
        // Any run of separators parts two values; a text command needs two
        // commas.
        kept_.push_back(c == ',' ? ',' : ' ');
        run_commas_ += c == ',';
        run_kept_ = true;
      }
    } else {
      if (!in_field_) {
        in_field_ = true;
        ++fields_;
        field_bytes_ = 0;
      }
      if (fields_ <= kKeptFields && field_bytes_ < kKeptFieldBytes) kept_.push_back(c);
      ++field_bytes_;
    }
  }
}

void NgraphLineJudge::EndLine() {
  if (NgraphStopsReadingAt(kept_)) stops_ = true;
  kept_.clear();
  letter_seen_ = in_field_ = run_kept_ = false;
  fields_ = field_bytes_ = 0;
  run_commas_ = tail_commas_ = 0;
}

bool NgraphLineJudge::Stops() {
  if (!stops_) EndLine();
  return stops_;
}

std::optional<std::string_view> GraLineNgraphStopsAt(std::string_view text) {
  bool taken = false;
  if (JudgePlainLine(text, taken)) return taken ? std::nullopt : std::optional(text);
  size_t gra_line = 0;  // where the GRA line that holds `at` starts
  size_t at = 0;
  for (;;) {
    if (!TakesLineAt(text, at)) return text.substr(gra_line, at - gra_line);
    if (at == text.size()) return std::nullopt;
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      at += 2;
      gra_line = at;
    } else {
      ++at;
    }
  }
}

bool NgraphStopsReadingAt(std::string_view line) { return GraLineNgraphStopsAt(line).has_value(); }

}  // namespace morva
