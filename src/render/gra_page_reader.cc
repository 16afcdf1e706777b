// The reading follows Ngraph's reader of the old form: a line is cut at a
// CR, LF or NUL; blanks and tabs before the command letter are skipped; a
// number command's values are its count and then that many fields read by
// strtol in base 10, separated by runs of blanks, tabs and commas; a text
// command's text follows its second comma, "\" escaping the next byte (a
// "\n" or "\r" stands for nothing) and one final comma dropped. Ngraph's
// ints wrap where its arithmetic overflows; so do these.
#include "render/gra_page_reader.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "text/encoding.h"

namespace morva {
namespace {

constexpr std::string_view kOldFormHeader = " Ngraph GRA file";
constexpr size_t kLongestField = 255;
constexpr int32_t kMostValues = 50;  // the count included
constexpr size_t kShownBytes = 200;

int32_t Wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// A double made an int as C does it, held inside the range where C leaves
// it undefined.
int32_t ToInt(double value) {
  if (!(value > -2147483648.0)) return std::numeric_limits<int32_t>::min();
  if (!(value < 2147483647.0)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

int32_t Round(double value) { return ToInt(std::floor(value + 0.5)); }

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// Ngraph's getintpar: `count` values from `s` into `values`.
bool ReadValues(std::string_view s, int32_t count, int32_t* values) {
  size_t at = 0;
  for (int32_t i = 0; i < count; ++i) {
    while (at < s.size() && IsSeparator(s[at])) ++at;
    if (at >= s.size()) return false;
    const size_t start = at;
    while (at < s.size() && !IsSeparator(s[at])) ++at;
    if (at - start >= kLongestField) return false;
    char field[kLongestField + 1];
    std::memcpy(field, s.data() + start, at - start);
    field[at - start] = '\0';
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(field, &end, 10);
    if (end == field || *end != '\0') return false;
    values[i] = Wrapped(value);
  }
  return true;
}

// The first layer of escapes, Ngraph's reading of the old form.
std::string OldFormText(std::string_view raw) {
  std::string text;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\') {
      if (i + 1 >= raw.size()) break;  // the escape takes the line's end
      if (raw[i + 1] != 'n' && raw[i + 1] != 'r') text += raw[i + 1];
      ++i;
    } else {
      text += raw[i];
    }
  }
  if (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The second layer, of Ngraph's drawing of an "S" text: "\xHH" is the
// byte HH, "\" and any other byte that byte.
std::string StringText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
        HexDigit(text[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
      continue;
    }
    if (i + 1 >= text.size()) break;
    out += text[++i];
  }
  return out;
}

// Whether Shift-JIS text made UTF-8 had a mapping for every byte sequence
// (no Shift-JIS character is U+FFFD).
bool Decodes(std::string_view utf8) { return utf8.find("\xEF\xBF\xBD") == std::string_view::npos; }

}  // namespace

void GraPageReader::Add(std::string_view bytes) {
  for (char c : bytes) {
    if (stopped_) return;
    if (c == '\r' || c == '\n' || c == '\0') {
      const bool line_end = c != '\0' && !(c == '\n' && after_cr_);
      if (!(c == '\n' && after_cr_)) EndPart();
      after_cr_ = c == '\r';
      if (line_end && !stopped_) ++line_;
      continue;
    }
    after_cr_ = false;
    if (part_.size() < kMostGraLineBytes) {
      part_ += c;
    } else {
      too_long_ = true;
    }
  }
}

GraPageResult GraPageReader::Finish() {
  if (!stopped_ && (!part_.empty() || too_long_)) EndPart();
  return result_;
}

void GraPageReader::EndPart() {
  ++parts_;
  if (parts_ == 1) {
    result_.old_form = !too_long_ && part_ == kOldFormHeader;
    stopped_ = !result_.old_form;
  } else if (parts_ > 2 && (too_long_ || !Play(part_))) {
    result_.refused = GraLineAt{line_, part_.substr(0, kShownBytes)};
    stopped_ = true;
  }
  part_.clear();
  too_long_ = false;
}

bool GraPageReader::Play(std::string_view part) {
  size_t at = 0;
  while (at < part.size() && (part[at] == ' ' || part[at] == '\t')) ++at;
  if (at >= part.size()) return true;
  const char code = part[at];
  if (std::string_view("IEX%VAOMNLTCBPDFSK").find(code) == std::string_view::npos) return false;
  const std::string_view rest = part.substr(at + 1);
  if (code == '%' || code == 'S' || code == 'K') {
    const size_t first = rest.find(',');
    if (first == std::string_view::npos) return false;
    const size_t second = rest.find(',', first + 1);
    if (second == std::string_view::npos) return false;
    if (code != '%') DrawText(code, rest.substr(second + 1));
    return true;
  }
  int32_t count = 0;
  if (!ReadValues(rest, 1, &count)) return false;
  if (count >= kMostValues) return false;
  std::array<int32_t, kGraValueSlots> values{};
  if (!ReadValues(rest, count + 1, values.data())) return false;
  DrawConverted(code, values.data(), {});
  return true;
}

void GraPageReader::DrawText(char code, std::string_view raw) {
  // The character as the file holds it, and as Ngraph takes it.
  std::string_view held = raw;
  if (!held.empty() && held.back() == ',') held.remove_suffix(1);
  const std::string old_form = OldFormText(raw);
  const std::string taken = code == 'K' ? old_form : StringText(old_form);
  std::string drawn = SjisToUtf8(taken);
  if (taken.empty() || !Decodes(drawn)) {
    // One character whose backslash byte Ngraph took for an escape: a
    // kanji, or the backslash, also when written doubled only once.
    std::string held_character;
    if (code == 'K' && held.size() == 2 && held[1] == '\\') held_character = held;
    if (code == 'S' && (held == "\\" || old_form == "\\")) held_character = "\\";
    drawn = SjisToUtf8(held_character);
    if (!held_character.empty() && Decodes(drawn)) {
      if (!result_.hidden) result_.hidden = GraLineAt{line_, std::string(held)};
    } else {
      drawn.clear();
    }
  }
  if (drawn.empty()) return;
  std::array<int32_t, kGraValueSlots> values{};
  values[0] = -1;
  Draw('S', values.data(), drawn);
}

void GraPageReader::DrawConverted(char code, int32_t* v, std::string_view text) {
  std::array<int32_t, kGraValueSlots> other{};
  int32_t* o = other.data();
  auto set_colour = [&](const int32_t* rgb) {
    o[0] = 3;
    o[1] = rgb[0];
    o[2] = rgb[1];
    o[3] = rgb[2];
    Draw('G', o);
  };
  auto colour_of = [](int32_t number, int32_t* rgb) {
    rgb[0] = (number & 4) * 64;
    rgb[1] = (number & 2) * 128;
    rgb[2] = (number & 1) * 256;
  };
  switch (code) {
    case 'X':
      break;
    case 'I':
      v[0] = 5;
      v[5] = Round(v[3] / 2.1);
      v[3] = 21000;
      v[4] = 29700;
      Draw(code, v);
      break;
    case 'E':
    case 'M':
    case 'N':
    case 'L':
    case 'T':
    case 'P':
      Draw(code, v);
      break;
    case 'V':
      if (v[0] == 4) {
        v[0] = 5;
        v[5] = 0;
      }
      Draw(code, v);
      break;
    case 'A':
      colour_of(v[3], foreground_);
      set_colour(foreground_);
      v[0] = 5;
      v[3] = v[4];
      v[4] = 0;
      v[5] = 1000;
      Draw(code, v);
      break;
    case 'O':
      colour_of(v[1], background_);
      break;
    case 'C': {
      const int32_t fill = v[4];
      v[4] = v[0] >= 5 ? v[5] : v[3];
      if (v[0] == 7) {
        v[5] = Wrapped(int64_t{v[6]} * 10);
        v[6] = Wrapped(int64_t{v[7]} * 10 - int64_t{v[6]} * 10);
        if (v[6] < 0) v[6] = Wrapped(int64_t{v[6]} + 36000);
      } else {
        v[5] = 0;
        v[6] = 36000;
      }
      v[7] = fill;
      v[0] = 7;
      if (fill == 1) set_colour(background_);
      Draw(code, v);
      if (fill == 1) set_colour(foreground_);
      break;
    }
    case 'B':
    case 'D': {
      const bool fill = (code == 'B' ? v[5] : v[2]) == 1;
      if (fill) set_colour(background_);
      Draw(code, v);
      if (fill) set_colour(foreground_);
      break;
    }
    case 'F': {
      // Ngraph's table of the old font numbers, four styles each.
      static constexpr std::string_view kFonts[] = {
          "Times",     "TimesBold",     "TimesItalic",      "TimesBoldItalic",
          "Helvetica", "HelveticaBold", "HelveticaOblique", "HelveticaBoldOblique",
          "Mincho",    "Mincho",        "Mincho",           "Mincho",
          "Gothic",    "Gothic",        "Gothic",           "Gothic",
          "Courier",   "CourierBold",   "CourierItalic",    "CourierBoldItalic",
          "Symbol"};
      const int64_t index = int64_t{v[1]} * 4 + v[2];
      const bool known = index >= 0 && index < static_cast<int64_t>(std::size(kFonts));
      o[0] = -1;
      Draw('F', o, kFonts[known ? static_cast<size_t>(index) : 0]);
      int32_t direction = v[6];
      if (direction == 1) {
        direction = 9000;
      } else if (direction < 0) {
        direction = Wrapped(-int64_t{direction});
      }
      o[0] = 3;
      o[1] = Wrapped(int64_t{v[3]} * 100);
      o[2] = Wrapped(int64_t{v[4]} * 100);
      o[3] = direction;
      Draw('H', o);
      int32_t rgb[3];
      colour_of(v[5], rgb);
      set_colour(rgb);
      break;
    }
    default:
      Draw(code, v, text);
      break;
  }
}

// Ngraph's merge step: the window and every length scaled by the file's
// own zoom, and the checks of each command's value count.
void GraPageReader::Draw(char code, int32_t* v, std::string_view text) {
  const double rate = merge_zoom_ == 0 ? 1.0 : 10000.0 / merge_zoom_;
  auto scale = [rate](int32_t& value) { value = ToInt(value * rate); };
  switch (code) {
    case 'G':
      if (v[0] != 3 && v[0] != 4) return;
      break;
    case 'I':
      if (v[0] != 5) return;
      merge_left_ = v[1];
      merge_top_ = v[2];
      merge_zoom_ = v[5];
      return;
    case 'E':
      merge_left_ = 0;
      merge_top_ = 0;
      merge_zoom_ = 10000;
      return;
    case 'V':
      if (v[0] != 5) return;
      v[1] = ToInt(static_cast<double>(int64_t{v[1]} - merge_left_) * rate);
      v[2] = ToInt(static_cast<double>(int64_t{v[2]} - merge_top_) * rate);
      v[3] = ToInt(static_cast<double>(int64_t{v[3]} - merge_left_) * rate);
      v[4] = ToInt(static_cast<double>(int64_t{v[4]} - merge_top_) * rate);
      break;
    case 'A':
      if (v[0] != int64_t{v[1]} + 5) return;
      scale(v[2]);
      break;
    case 'H':
      if (v[0] != 3 && v[0] != 4) return;
      scale(v[1]);
      scale(v[2]);
      break;
    case 'M':
    case 'N':
    case 'T':
    case 'P':
      if (v[0] != 2) return;
      scale(v[1]);
      scale(v[2]);
      break;
    case 'L':
    case 'C':
    case 'B':
      if (v[0] != (code == 'L' ? 4 : code == 'C' ? 7 : 5)) return;
      for (int i = 1; i <= 4; ++i) scale(v[i]);
      break;
    case 'D':
      // Points past the values Ngraph holds would be read beyond them.
      if (v[1] < 0 || v[0] != int64_t{v[1]} * 2 + 2 || v[0] >= kMostValues) return;
      for (int i = 0; i < 2 * v[1]; ++i) scale(v[i + 3]);
      break;
    default:
      break;
  }
  device_.Draw(code, v, text);
}

GraPageResult DrawGraFile(ByteReader& file, GraDevice& device) {
  GraPageReader reader(device);
  std::array<char, 64 * 1024> buffer;
  while (!reader.Stopped()) {
    const size_t got = file.Read(buffer.data(), buffer.size());
    if (got == 0) break;
    reader.Add(std::string_view(buffer.data(), got));
  }
  return reader.Finish();
}

}  // namespace morva
