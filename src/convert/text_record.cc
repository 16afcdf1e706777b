// Text records. Their tokens keep their decimals, so positions are cut
// here: the sum of position and margin is truncated toward zero.
#include "convert/text_record.h"

#include <cmath>

#include "convert/ngraph_reading.h"
#include "convert/pen_attributes.h"
#include "convert/record_context.h"
#include "text/error.h"
#include "text/plain_number.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// 35.3 in single precision: 0.01 mm per typographic point.
constexpr double kPointSize = 35.299999237060546875;

// The text before the first ".", when there is one.
void CutAtPoint(std::string& text) {
  if (FindInText(1, text, ".") > 0) text = TextBefore(text, ".");
}

// The whole part of token plus offset, when a short cut decides it: the
// number-offset text cut before its ".", which the whole-number rule then
// writes with all its digits. False for the cases that take the long way.
bool TextPositionWhole(std::string_view token, int16_t offset, int64_t& whole) {
  // Short cut for a plain number of at most one decimal (what plot files
  // hold), summed in tenths: the fraction is a whole tenth, never near the
  // bounds below, so the cut is the whole part of the exact sum. A sum
  // strictly between -1 and 1 that is not 0 takes the long way, as its
  // fraction in double may fall just below 0.1.
  bool negative = false;
  int64_t digits = 0;
  int fraction_digits = 0;
  if (ReadPlainDecimal(token, negative, digits, fraction_digits) && fraction_digits <= 1) {
    const int64_t scale = fraction_digits == 0 ? 1 : 10;
    const int64_t tenths = (negative ? -digits : digits) + offset * scale;
    whole = tenths / scale;
    if (whole > -10000000000000 && whole < 10000000000000 && (whole != 0 || tenths == 0)) {
      return true;
    }
  }
  const double sum = TextToNumber(token) + static_cast<double>(offset);
  const double cut = std::trunc(sum);
  const double fraction = std::fabs(sum - cut);
  // Short cut for the common case: below 10^13 at least three decimals
  // follow the whole part among the 16 digits written, so a fraction up to
  // 0.99 cannot round up into it, and the cut leaves exactly the whole part.
  // Sums below 0.1 in magnitude may be written in exponent form ("1.5D-17",
  // cut to "1"), so they take the long way.
  if (std::fabs(cut) < 1e13 && fraction <= 0.99 && (cut != 0 || fraction == 0 || fraction >= 0.1)) {
    whole = static_cast<int64_t>(cut);
    return true;
  }
  return false;
}

// Token plus offset as a whole number and its comma: the number-offset
// text cut before its ".", and "0" for a sum strictly between -1 and 1,
// where only a sign would be left before the point. Sets `value` to the
// number the text reads as; clears `readable` when the text is not written
// by the whole-number short cut.
void AppendTextPositionField(std::string& out, std::string_view token, int16_t offset,
                             double& value, bool& readable) {
  int64_t whole = 0;
  if (TextPositionWhole(token, offset, whole)) {
    AppendWholeField(out, whole);
    value = static_cast<double>(whole);
    return;
  }
  readable = false;
  const double sum = TextToNumber(token) + static_cast<double>(offset);
  std::string position(TrimLeading(NumberToText(sum)));
  if (FindInText(1, position, ".") > 0) {
    position = TextBefore(position, ".");
    if (position.empty() || position == "-") position = "0";
  }
  out.append(position).push_back(',');
  value = TextToNumber(position);
}

// The move line of the text record; `x` and `y` the numbers its position
// fields read as. Both fields by the short cut: composed straight into the
// GRA file's buffer.
void WriteMoveLine(RecordContext& context, double& x, double& y) {
  constexpr const char* kRoutine = "TranslateTextRecord";
  const ProgramState& state = context.state;
  const std::string_view x_token = Token(context, 1, kRoutine);
  const std::string_view y_token = Token(context, 2, kRoutine);
  int64_t x_whole = 0;
  int64_t y_whole = 0;
  if (context.insertions.empty() && TextPositionWhole(x_token, state.LeftOffset, x_whole) &&
      TextPositionWhole(y_token, state.TopOffset, y_whole)) {
    char x_field[kWholeNumberChars + 1];
    char y_field[kWholeNumberChars + 1];
    char* const x_end = x_field + sizeof x_field;
    char* const y_end = y_field + sizeof y_field;
    x_end[-1] = ',';
    y_end[-1] = ',';
    const char* x_begin = WriteWholeNumberBackward(x_end - 1, x_whole);
    const char* y_begin = WriteWholeNumberBackward(y_end - 1, y_whole);
    WriteLineOfParts(context, true, "M,2,",
                     std::string_view(x_begin, static_cast<size_t>(x_end - x_begin)),
                     std::string_view(y_begin, static_cast<size_t>(y_end - y_begin)));
    x = static_cast<double>(x_whole);
    y = static_cast<double>(y_whole);
    return;
  }
  std::string& line = context.line;
  line.assign("M,2,");
  bool readable = true;
  AppendTextPositionField(line, x_token, state.LeftOffset, x, readable);
  AppendTextPositionField(line, y_token, state.TopOffset, y, readable);
  WriteComposedLine(context, readable);
}

// The point size field: the floored quotient as the number-to-text rule
// writes it, without its blank, and a comma. A whole number below 10^15
// is written with all its digits; beyond, `readable` is cleared.
void AppendPointSizeField(std::string& out, double size_value, bool& readable) {
  const double points = FloorValue(size_value / kPointSize);
  if (std::fabs(points) < 1e15) {
    AppendWholeField(out, static_cast<int64_t>(points));
    return;
  }
  readable = false;
  out.append(TrimLeading(NumberToText(points))).push_back(',');
}

// Whether a settings field (a number and its comma, a single digit as a
// rule) is one whole number.
bool IsReadableField(std::string_view field) {
  if (field.size() == 2 && field[0] >= '0' && field[0] <= '9' && field[1] == ',') return true;
  return !field.empty() && field.back() == ',' &&
         NgraphReadsWholeNumber(field.substr(0, field.size() - 1));
}

// A character Ngraph would take for a line end splits the line.
bool IsReadableCharacter(std::string_view character) {
  return character.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Appends the character of a character line. Ngraph reads a backslash
// there as an escape, so a character whose bytes hold one (the backslash
// itself, kanji such as 0x95 0x5C) is lost in Ngraph: the file keeps its
// bytes and the writer notes it, or with NgraphEscapes each such byte is
// written escaped. Ngraph takes a single-byte text through a second layer
// of escapes when it draws it, so there the byte is written four times.
void AppendCharacter(RecordContext& context, std::string& line, std::string_view character) {
  if (character.find('\\') == std::string_view::npos) {
    line.append(character);
    return;
  }
  if (!context.state.NgraphEscapes) {
    line.append(character);
    context.gra.NoteHiddenCharacter(character);
    return;
  }
  const std::string_view escaped = character.size() == 1 ? "\\\\\\\\" : "\\\\";
  for (char c : character) {
    if (c == '\\') {
      line.append(escaped);
    } else {
      line += c;
    }
  }
}

// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The character of a single-byte code token: the byte "&H" and the token
// read as. Four hexadecimal digits beginning "00" (all a plot file holds)
// are that byte; anything else goes by the full rules.
std::string SingleByteCharacter(std::string_view code) {
  if (code.size() == 4) {
    const int high = HexDigit(code[2]);
    const int low = HexDigit(code[3]);
    if (high >= 0 && low >= 0) return std::string(1, static_cast<char>(high * 16 + low));
  }
  return CharFromCode(RoundToInteger(TextToNumber(std::string("&H").append(code))));
}

// The part of a long angle token that its direction text copies: past a
// leading "-", up to its first "."; none (length 0) when the angle is held
// whole or its "." lies among the bytes held, so the text is held whole.
LongTokenPlace LongAngleDirection(const LongTokenPlace& angle, bool point_held, bool negative) {
  LongTokenPlace part = angle;
  if (angle.length == 0 || point_held) return LongTokenPlace();
  if (part.point_length != LongTokenPlace::kNoPoint) {
    part.length = part.point_length;
    part.end = part.point_offset;
    part.point_length = LongTokenPlace::kNoPoint;
  }
  if (negative) {
    // The "-" is the first byte of the stretch; NUL bytes after it are
    // dropped as the bytes are copied.
    ++part.begin;
    --part.length;
  }
  return part;
}

void DrawPlaceholder(Drawing& drawing, double x, double y, double h, bool to_the_left) {
  const double side = to_the_left ? x - h : x + h;
  const float x0 = ToSingle(x, "DrawBox");
  const float y0 = ToSingle(y, "DrawBox");
  const float x1 = ToSingle(side, "DrawBox");
  const float y1 = ToSingle(y - h, "DrawBox");
  drawing.DrawCrossedBox(x0, y0, x1, y1);
}

}  // namespace

void TranslateTextRecord(RecordContext& context) {
  ProgramState& state = context.state;
  constexpr const char* kRoutine = "TranslateTextRecord";

  // The ten-token form carries an angle; the direction is its text negated
  // (a minus sign put in front, or a negative angle's taken away: Ngraph
  // stops reading at "--30"), and only -90 has a name of its own.
  std::string direction = "0";
  bool direction_readable = true;
  // An angle too long to hold: the direction's bytes past the sign, from
  // the plot file (its "." past the bytes held).
  LongTokenPlace long_direction;
  if (state.Carried.LastTokenIndex == 9) {
    state.Carried.LastTokenIndex = 8;
    const std::string_view angle = Token(context, 6, kRoutine);
    direction =
        angle.starts_with('-') ? std::string(angle.substr(1)) : std::string("-").append(angle);
    const bool point_held = FindInText(1, direction, ".") > 0;
    CutAtPoint(direction);
    long_direction = LongAngleDirection(TokenPlace(context, 6), point_held, angle.starts_with('-'));
    if (long_direction.length != 0) {
      // Only the sign stays of the text: the rest comes from the file.
      direction.resize(angle.starts_with('-') ? 0 : 1);
    }
    if (direction == "-90" && long_direction.length == 0) direction = "1";
    direction_readable = long_direction.length == 0 && NgraphReadsWholeNumber(direction);
  }

  SetPenAttributes(context);

  const double first_size = TextToNumber(Token(context, 4, kRoutine));
  const double second_size = TextToNumber(Token(context, 5, kRoutine));
  const bool first_is_smaller = first_size < second_size;
  // TextSize is the text of the smaller of the two (token 5 on a tie);
  // only its value is used.
  const double size_value = first_is_smaller ? first_size : second_size;
  std::string point_size;
  bool size_readable = true;
  AppendPointSizeField(point_size, size_value, size_readable);

  double x = 0;
  double y = 0;
  WriteMoveLine(context, x, y);

  DrawPlaceholder(context.drawing, x, y, size_value, direction == "1");

  // Only a leading "00" makes the character single-byte.
  const std::string_view code = Token(context, 3, kRoutine);
  const bool single_byte = code.size() >= 2 && code[0] == '0' && code[1] == '0';
  const std::string& font = single_byte ? state.FontNumberField : state.KanjiFaceField;
  if (long_direction.length != 0) {
    std::string& line = context.line;
    line.assign("F,6,");
    line.append(font).append(state.FontStyleField).append(point_size).append(point_size);
    line.append(context.color_field).append(direction);
    AppendTokenText(context, "", long_direction);
    line.append(",");
    WriteComposedLine(context, false);
  } else {
    WriteLineOfParts(context,
                     size_readable && direction_readable && IsReadableField(font) &&
                         IsReadableField(state.FontStyleField),
                     "F,6,", font, state.FontStyleField, point_size, point_size,
                     context.color_field, direction, ",");
  }

  const std::string character =
      single_byte ? SingleByteCharacter(code)
                  : CharFromCode(RoundToInteger(TextToNumber(std::string("&J").append(code))));
  std::string& line = context.line;
  line.assign(single_byte ? "S,-1," : "K,-1,");
  AppendCharacter(context, line, character);
  line.append(",");
  WriteComposedLine(context, IsReadableCharacter(character));
}

}  // namespace morva
