// Text records. Their tokens keep their decimals, so positions are cut
// here: the sum of position and margin is truncated toward zero.
#include "text_record.h"

#include <cmath>

#include "ngraph_reading.h"
#include "pen_attributes.h"
#include "record_context.h"
#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// 35.3 in single precision: 0.01 mm per typographic point.
constexpr double kPointSize = 35.299999237060546875;

// The text before the first ".", when there is one.
void CutAtPoint(std::string& text) {
  if (FindInText(1, text, ".") > 0) text = TextBefore(text, ".");
}

// Token plus offset as a whole number and its comma: the number-offset
// text cut before its ".", and "0" for a sum strictly between -1 and 1,
// where only a sign would be left before the point. Sets `value` to the
// number the text reads as; clears `readable` when the text is not written
// by the whole-number short cut.
void AppendTextPositionField(std::string& out, std::string_view token, int16_t offset,
                             double& value, bool& readable) {
  const double sum = TextToNumber(token) + static_cast<double>(offset);
  const double whole = std::trunc(sum);
  const double fraction = std::fabs(sum - whole);
  // Short cut for the common case: below 10^13 at least three decimals
  // follow the whole part among the 16 digits written, so a fraction up to
  // 0.99 cannot round up into it, and the cut leaves exactly the whole part.
  // Sums below 0.1 in magnitude may be written in exponent form ("1.5D-17",
  // cut to "1"), so they take the long way.
  if (std::fabs(whole) < 1e13 && fraction <= 0.99 &&
      (whole != 0 || fraction == 0 || fraction >= 0.1)) {
    AppendWholeField(out, static_cast<int64_t>(whole));
    value = whole == 0 ? 0.0 : whole;
    return;
  }
  readable = false;
  std::string position(TrimLeading(NumberToText(sum)));
  if (FindInText(1, position, ".") > 0) {
    position = TextBefore(position, ".");
    if (position.empty() || position == "-") position = "0";
  }
  out.append(position).push_back(',');
  value = TextToNumber(position);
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
std::string SingleByteCharacter(const std::string& code) {
  if (code.size() == 4) {
    const int high = HexDigit(code[2]);
    const int low = HexDigit(code[3]);
    if (high >= 0 && low >= 0) return std::string(1, static_cast<char>(high * 16 + low));
  }
  return CharFromCode(RoundToInteger(TextToNumber("&H" + code)));
}

void DrawPlaceholder(Drawing& drawing, double x, double y, double h, bool to_the_left) {
  constexpr uint16_t kSolid = 0xFFFF;
  const double side = to_the_left ? x - h : x + h;
  const float x0 = ToSingle(x, "DrawBox");
  const float y0 = ToSingle(y, "DrawBox");
  const float x1 = ToSingle(side, "DrawBox");
  const float y1 = ToSingle(y - h, "DrawBox");
  drawing.DrawBox(x0, y0, x1, y1, kSolid);
  drawing.DrawLine(x0, y0, x1, y1, kSolid);
  drawing.DrawLine(x1, y0, x0, y1, kSolid);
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
  if (state.Carried.LastTokenIndex == 9) {
    state.Carried.LastTokenIndex = 8;
    const std::string& angle = Token(context, 6, kRoutine);
    direction = angle.starts_with('-') ? angle.substr(1) : "-" + angle;
    CutAtPoint(direction);
    if (direction == "-90") direction = "1";
    direction_readable = NgraphReadsWholeNumber(direction);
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

  std::string& line = context.line;
  double x = 0;
  double y = 0;
  line.assign("M,2,");
  bool readable = true;
  AppendTextPositionField(line, Token(context, 1, kRoutine), state.LeftOffset, x, readable);
  AppendTextPositionField(line, Token(context, 2, kRoutine), state.TopOffset, y, readable);
  WriteComposedLine(context, readable);

  DrawPlaceholder(context.drawing, x, y, size_value, direction == "1");

  // Only a leading "00" makes the character single-byte.
  const std::string& code = Token(context, 3, kRoutine);
  const bool single_byte = code.size() >= 2 && code[0] == '0' && code[1] == '0';
  const std::string& font = single_byte ? state.FontNumberField : state.KanjiFaceField;
  line.assign("F,6,");
  line.append(font).append(state.FontStyleField).append(point_size).append(point_size);
  line.append(context.color_field).append(direction).append(",");
  WriteComposedLine(context, size_readable && direction_readable && IsReadableField(font) &&
                                 IsReadableField(state.FontStyleField));

  const std::string character = single_byte
                                    ? SingleByteCharacter(code)
                                    : CharFromCode(RoundToInteger(TextToNumber("&J" + code)));
  line.assign(single_byte ? "S,-1," : "K,-1,").append(character).append(",");
  WriteComposedLine(context, IsReadableCharacter(character));
}

}  // namespace morva
