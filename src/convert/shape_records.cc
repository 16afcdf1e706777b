// Line, arc, circle and polyline records. Every translator lowers
// LastTokenIndex for a line that ends in one space, sets the pen attributes,
// writes its line(s) and only then draws, so a figure the preview refuses
// (error 5) is already in the GRA file.
#include "convert/shape_records.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "convert/pen_attributes.h"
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

// RecordTokens[index] as it stands and its comma.
void AppendCopiedField(RecordContext& context, int index, std::string_view routine,
                       bool& readable) {
  const std::string_view token = Token(context, index, routine);
  NoteCopiedToken(token, readable);
  AppendTokenText(context, token, TokenPlace(context, index));
  context.line.push_back(',');
}

// The token followed by "0," (ten times the degrees), but "0," for exactly "0".
void AppendAngleField(RecordContext& context, int index, std::string_view routine, bool& readable) {
  const std::string_view token = Token(context, index, routine);
  if (token != "0") {
    NoteCopiedToken(token, readable);
    AppendTokenText(context, token, TokenPlace(context, index));
  }
  context.line.append("0,");
}

// The value of the angle field of RecordTokens[index] that starts at byte
// `start` of the line. Of a token too long to hold, the bytes held decide
// it: the number rule never reads as far as the "0" after it.
double AngleFieldValue(const RecordContext& context, int index, size_t start) {
  if (TokenPlace(context, index).length != 0) {
    return TextToNumber(Token(context, index, "TranslateArcRecord"));
  }
  return FieldValueAt(context.line, start);
}

void CheckRadius(float radius) {
  if (radius < 0) RaiseError(kIllegalArgument, "DrawArc");
}

// The centre, moved by the margins, and the radius token of an arc or a
// circle record (tokens 1 to 3).
struct CircleFields {
  double cx;
  double cy;
  std::string_view radius_token;
};

// Starts the line with `head` and the fields both records share: the
// centre, and the radius with "0," after it.
CircleFields AppendCircleFields(RecordContext& context, const char* head, const char* routine,
                                bool& readable) {
  const std::string_view radius_token = Token(context, 3, routine);
  std::string& line = context.line;
  line.assign(head);
  const double cx =
      AppendOffsetField(line, Token(context, 1, routine), context.state.LeftOffset, readable);
  const double cy =
      AppendOffsetField(line, Token(context, 2, routine), context.state.TopOffset, readable);
  AppendCopiedField(context, 3, routine, readable);
  line.append("0,");
  return CircleFields{cx, cy, radius_token};
}

// The circle as the preview takes it: computed in double, handed over in
// single precision.
struct PreviewCircle {
  float x;
  float y;
  float radius;
};

PreviewCircle ForPreview(const CircleFields& circle) {
  return PreviewCircle{ToSingle(circle.cx, "DrawArc"), ToSingle(circle.cy, "DrawArc"),
                       ToSingle(TextToNumber(circle.radius_token), "DrawArc")};
}

void CheckAngle(float angle) {
  if (std::fabs(angle) > kFullTurn) RaiseError(kIllegalArgument, "DrawArc");
}

// The longest field of a plain whole number: its sign, digits and comma.
constexpr size_t kMostWholeFieldBytes = kWholeNumberChars + 1;

// Writes the field of a plain whole-number token plus `offset` at `out`
// and returns its end: the token's own bytes when they are already the
// number's shortest form, else the sum's digits.
char* PutWholeField(char* out, std::string_view token, int64_t value, int16_t offset) {
  const int64_t sum = value + offset;
  const bool as_is = offset == 0 && token[0] != '+' &&
                     (token[0] != '-' ? token[0] != '0' || token.size() == 1 : token[1] != '0');
  if (as_is) {
    CopyFewBytes(out, token.data(), token.size());
    out += token.size();
  } else {
    char digits[kWholeNumberChars];
    char* const end = digits + sizeof digits;
    const char* begin = WriteWholeNumberBackward(end, sum);
    std::memcpy(out, begin, static_cast<size_t>(end - begin));
    out += end - begin;
  }
  *out++ = ',';
  return out;
}

// The short cut of WriteSegment for four plain whole numbers whose sums
// are written with all their digits: the line is composed straight in the
// GRA file's buffer. False, with nothing written, for any other tokens.
bool WritePlainSegment(RecordContext& context, int first, std::string_view routine,
                       double (&values)[4]) {
  const ProgramState& state = context.state;
  std::string_view tokens[4];
  int64_t wholes[4];
  for (int i = 0; i < 4; ++i) {
    tokens[i] = Token(context, first + i, routine);
    if (!ReadPlainInteger(tokens[i], wholes[i])) return false;
    const int64_t sum = wholes[i] + (i % 2 == 0 ? state.LeftOffset : state.TopOffset);
    if (sum <= -kWholeFieldLimit || sum >= kWholeFieldLimit) return false;
    values[i] = static_cast<double>(sum);
  }
  char* const begin = context.gra.ReadableLineSpace(4 + 4 * kMostWholeFieldBytes);
  char* out = begin;
  std::memcpy(out, "L,4,", 4);
  out += 4;
  for (int i = 0; i < 4; ++i) {
    out = PutWholeField(out, tokens[i], wholes[i], i % 2 == 0 ? state.LeftOffset : state.TopOffset);
  }
  context.gra.EndReadableLine(static_cast<size_t>(out - begin));
  return true;
}

// One "L,4," line from the four tokens from `first` on, then its preview
// line; `routine` names the translator for an index beyond 2000.
void WriteSegment(RecordContext& context, int first, std::string_view routine) {
  double values[4];
  if (context.insertions.empty() && WritePlainSegment(context, first, routine, values)) {
    context.drawing.DrawLine(ToSingle(values[0], "DrawLine"), ToSingle(values[1], "DrawLine"),
                             ToSingle(values[2], "DrawLine"), ToSingle(values[3], "DrawLine"),
                             PreviewPattern(context));
    return;
  }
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
  LowerForTrailingSpace(context.state, 8);
  SetPenAttributes(context);
  constexpr const char* kRoutine = "TranslateArcRecord";
  bool readable = true;
  const CircleFields circle = AppendCircleFields(context, "C,7,", kRoutine, readable);
  std::string& line = context.line;
  AppendCopiedField(context, 3, kRoutine, readable);
  const size_t start_field = line.size();
  AppendAngleField(context, 4, kRoutine, readable);
  const size_t end_field = line.size();
  AppendAngleField(context, 5, kRoutine, readable);
  WriteComposedLine(context, readable);

  const PreviewCircle shown = ForPreview(circle);
  const float start = ToSingle(AngleFieldValue(context, 4, start_field) * kPi / 1800, "DrawArc");
  const float end = ToSingle(AngleFieldValue(context, 5, end_field) * kPi / 1800, "DrawArc");
  CheckRadius(shown.radius);
  CheckAngle(start);
  CheckAngle(end);
  context.drawing.DrawArc(shown.x, shown.y, shown.radius, start, end);
}

void TranslateCircleRecord(RecordContext& context) {
  LowerForTrailingSpace(context.state, 6);
  SetPenAttributes(context);
  bool readable = true;
  const CircleFields circle =
      AppendCircleFields(context, "C,4,", "TranslateCircleRecord", readable);
  WriteComposedLine(context, readable);

  const PreviewCircle shown = ForPreview(circle);
  CheckRadius(shown.radius);
  context.drawing.DrawArc(shown.x, shown.y, shown.radius);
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
