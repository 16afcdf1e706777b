// Line, arc, circle and polyline records. Every translator lowers
// LastTokenIndex for a line that ends in one space, sets the pen attributes,
// writes its line(s) and only then draws, so a figure the preview refuses
// (error 5) is already in the GRA file.
#include "shape_records.h"

#include <cmath>
#include <numbers>

#include "pen_attributes.h"
#include "text/error.h"
#include "text/plain_number.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// Plot-file degrees times ten (the angle field) to radians; the twelve
// decimals are those of the original program, not the full value of pi.
constexpr double kPi = 3.141592653589;
// Compared in single precision: 360 degrees rounds up to exactly this value
// and must pass, 361 degrees must not.
const float kFullTurn = static_cast<float>(2 * std::numbers::pi);

void LowerForTrailingSpace(ProgramState& state, double well_formed_last_index) {
  if (state.Carried.LastTokenIndex == well_formed_last_index) --state.Carried.LastTokenIndex;
}

// Clears `readable` unless the token is a plain whole number, which Ngraph
// reads as it is (and with a 0 after it).
void NoteCopiedToken(std::string_view token, bool& readable) {
  int64_t value = 0;
  if (!ReadPlainInteger(token, value)) readable = false;
}

void AppendCopiedField(std::string& line, std::string_view token, bool& readable) {
  NoteCopiedToken(token, readable);
  line.append(token).push_back(',');
}

// The token followed by "0," (ten times the degrees), but "0," for exactly "0".
void AppendAngleField(std::string& line, std::string_view token, bool& readable) {
  if (token != "0") {
    NoteCopiedToken(token, readable);
    line.append(token);
  }
  line.append("0,");
}

void CheckRadius(float radius) {
  if (radius < 0) RaiseError(kIllegalArgument, "DrawArc");
}

void CheckAngle(float angle) {
  if (std::fabs(angle) > kFullTurn) RaiseError(kIllegalArgument, "DrawArc");
}

// One "L,4," line from the four tokens from `first` on, then its preview
// line; `routine` names the translator for an index beyond 2000.
void WriteSegment(RecordContext& context, int first, std::string_view routine) {
  const ProgramState& state = context.state;
  std::string& line = context.line;
  line.assign("L,4,");
  bool readable = true;
  const double x1 =
      AppendOffsetField(line, Token(context, first, routine), state.LeftOffset, readable);
  const double y1 =
      AppendOffsetField(line, Token(context, first + 1, routine), state.TopOffset, readable);
  const double x2 =
      AppendOffsetField(line, Token(context, first + 2, routine), state.LeftOffset, readable);
  const double y2 =
      AppendOffsetField(line, Token(context, first + 3, routine), state.TopOffset, readable);
  WriteComposedLine(context, readable);
  context.drawing.DrawLine(ToSingle(x1, "DrawLine"), ToSingle(y1, "DrawLine"),
                           ToSingle(x2, "DrawLine"), ToSingle(y2, "DrawLine"),
                           PreviewPattern(context));
}

}  // namespace

void TranslateLineRecord(RecordContext& context) {
  LowerForTrailingSpace(context.state, 7);
  SetPenAttributes(context);
  WriteSegment(context, 1, "TranslateLineRecord");
}

void TranslateArcRecord(RecordContext& context) {
  ProgramState& state = context.state;
  LowerForTrailingSpace(state, 8);
  SetPenAttributes(context);
  constexpr const char* kRoutine = "TranslateArcRecord";
  const std::string& radius_token = Token(context, 3, kRoutine);
  std::string& line = context.line;
  line.assign("C,7,");
  bool readable = true;
  const double cx =
      AppendOffsetField(line, Token(context, 1, kRoutine), state.LeftOffset, readable);
  const double cy = AppendOffsetField(line, Token(context, 2, kRoutine), state.TopOffset, readable);
  AppendCopiedField(line, radius_token, readable);
  line.append("0,");
  AppendCopiedField(line, radius_token, readable);
  const size_t start_field = line.size();
  AppendAngleField(line, Token(context, 4, kRoutine), readable);
  const size_t end_field = line.size();
  AppendAngleField(line, Token(context, 5, kRoutine), readable);
  WriteComposedLine(context, readable);

  // Computed in double, handed to the preview in single precision.
  const float x = ToSingle(cx, "DrawArc");
  const float y = ToSingle(cy, "DrawArc");
  const float radius = ToSingle(TextToNumber(radius_token), "DrawArc");
  const float start = ToSingle(FieldValueAt(line, start_field) * kPi / 1800, "DrawArc");
  const float end = ToSingle(FieldValueAt(line, end_field) * kPi / 1800, "DrawArc");
  CheckRadius(radius);
  CheckAngle(start);
  CheckAngle(end);
  context.drawing.DrawArc(x, y, radius, start, end);
}

void TranslateCircleRecord(RecordContext& context) {
  ProgramState& state = context.state;
  LowerForTrailingSpace(state, 6);
  SetPenAttributes(context);
  constexpr const char* kRoutine = "TranslateCircleRecord";
  const std::string& radius_token = Token(context, 3, kRoutine);
  std::string& line = context.line;
  line.assign("C,4,");
  bool readable = true;
  const double cx =
      AppendOffsetField(line, Token(context, 1, kRoutine), state.LeftOffset, readable);
  const double cy = AppendOffsetField(line, Token(context, 2, kRoutine), state.TopOffset, readable);
  AppendCopiedField(line, radius_token, readable);
  line.append("0,");
  WriteComposedLine(context, readable);

  const float x = ToSingle(cx, "DrawArc");
  const float y = ToSingle(cy, "DrawArc");
  const float radius = ToSingle(TextToNumber(radius_token), "DrawArc");
  CheckRadius(radius);
  context.drawing.DrawArc(x, y, radius);
}

void TranslatePolylineRecord(RecordContext& context) {
  ProgramState& state = context.state;
  const double count = TextToNumber(Token(context, 1, "TranslatePolylineRecord"));
  LowerForTrailingSpace(state, count * 2 + 4);
  SetPenAttributes(context);
  const int16_t bound = RoundToInteger(count * 2 - 2);
  // Segment from point j to point j + 1 reads tokens 2j to 2j + 3; a count
  // that reaches past token 2000 stops at the first segment that does.
  for (int i = 1; i <= bound; i += 2) WriteSegment(context, i + 1, "TranslatePolylineRecord");
}

}  // namespace morva
