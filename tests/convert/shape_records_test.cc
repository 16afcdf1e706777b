// Line, arc, circle and polyline records: GRA lines and preview calls,
// record by record, with the carried tokens and the preview's refusals.
#include "support/convert_fixture.h"

namespace morva {
namespace {

// With the default tables, pen 1 has width 20 and colour 0, the fourth and fifth fields here. The
// attribute line is written only on change, so cases that stay on this pen and kind expect it
// once, before their first shape.
const std::string kPen1 = "A,4,0,20,0,0,";  // line kind 0, pen 1, default tables

// The numbers that close a case are the expected error, the x offset and the y offset, so 1000
// with offset 100 becomes 1100. The decimal cut works on text: ".5" becomes an empty token and
// reads as 0, while the last token escapes the cut, so "1.0" still selects pen 1. In the short
// line "L 5 0 1" the 0 and 1 serve as y1 and x2, and y2 is the 40 left by the line before. The
// overflow case keeps its GRA line because that is written before the preview narrows the
// coordinate to single precision.
TEST(LineRecord, Translates) {
  // clang-format off
  const RecordCase cases[] = {
      {"offsets on x and y", {"L 1000 2000 3000 4000 0 1"}, {kPen1, "L,4,1100,1950,3100,3950,"},
       {"color 0", "line 1100 1950 3100 3950 ffff"}, 0, 100, -50},
      {"decimals cut, pen token 1.0 kept", {"L 100.9 -0.5 .5 -7.9 0 1.0"}, {kPen1, "L,4,100,0,0,-7,"},
       {"color 0", "line 100 0 0 -7 ffff"}},
      {"empty and non-numeric tokens are the offset alone", {"L  abc 3000 4000 0 1"},
       {kPen1, "L,4,150,-300,3150,3700,"}, {"color 0", "line 150 -300 3150 3700 ffff"}, 0, 150, -300},
      {"a trailing space: the pen is token 6", {"L 1 2 3 4 1 3 "}, {"A,4,2,40,4,0,", "L,4,1,2,3,4,"},
       {"color 4", "line 1 2 3 4 fcfc"}},
      {"pen change writes a second attribute line, once",
       {"L 0 0 1 1 0 1", "L 0 0 2 2 1 2", "L 0 0 3 3 1 2"},
       {kPen1, "L,4,0,0,1,1,", "A,4,2,30,1,0,", "L,4,0,0,2,2,", "L,4,0,0,3,3,"},
       {"color 0", "line 0 0 1 1 ffff", "color 1", "line 0 0 2 2 fcfc", "line 0 0 3 3 fcfc"}},
      {"a short line takes the missing tokens from the line before",
       {"L 10 20 30 40 0 1", "L 5 0 1"}, {kPen1, "L,4,10,20,30,40,", "L,4,5,0,1,40,"},
       {"color 0", "line 10 20 30 40 ffff", "line 5 0 1 40 ffff"}},
      {"plain numbers not in their shortest form are written as their value",
       {"L +5 -0 007 -05 0 1"}, {kPen1, "L,4,5,0,7,-5,"}, {"color 0", "line 5 0 7 -5 ffff"}},
      {"the same with offsets, and 15 digits kept whole",
       {"L -0 999999999999999 -12 +0 0 1"}, {kPen1, "L,4,-3,999999999999996,-15,-3,"},
       {"color 0", "line -3 1e+15 -15 -3 ffff"}, 0, -3, -3},
      {"a sum of 16 digits takes the number rule",
       {"L 999999999999999 0 0 0 0 1"}, {kPen1, "L,4,1000000000000000,0,1,0,"},
       {"color 0", "line 1e+15 0 1 0 ffff"}, 0, 1, 0},
      {"whole numbers beyond 16 digits", {"L 123456789012345678 0 0 0 0 1"},
       {kPen1, "L,4,1.234567890123457D+17,0,0,0,"}, {"color 0", "line 1.2345679e+17 0 0 0 ffff"}},
      {"a coordinate beyond single precision overflows in the preview", {"L 1D+39 0 0 0 0 1"},
       {kPen1, "L,4,9.999999999999999D+38,0,0,0,"}, {"color 0"}, kOverflow},
  };
  // clang-format on
  for (const RecordCase& c : cases) ExpectRecordCase(c);
}

// Angles go to the GRA line in tenths of a degree, made by putting a "0" after the token's text
// and not by multiplying: 45 gives 450, "-0" gives "-00" and "&J" gives "&J0". Only the exact text
// "0" stays as it is. The preview reads the same tokens as numbers and takes radians, 45 becoming
// 0.7853982. Its refusals therefore come after the line is written, and those cases expect the
// record but no arc call.
TEST(ArcRecord, Translates) {
  // clang-format off
  const RecordCase cases[] = {
      {"45 to 90 degrees", {"A 5000 6000 1000 45 90 0 1"}, {kPen1, "C,7,5000,6000,1000,0,1000,450,900,"},
       {"color 0", "arc 5000 6000 1000 0.7853982 1.5707964"}},
      {"start 0 is written 0, not 00", {"A 5000 6000 1000 0 180 0 1"},
       {kPen1, "C,7,5000,6000,1000,0,1000,0,1800,"}, {"color 0", "arc 5000 6000 1000 0 3.1415927"}},
      {"-0 and 00 are not the exact text 0", {"A 0 0 1 -0 00 0 1"}, {kPen1, "C,7,0,0,1,0,1,-00,000,"},
       {"color 0", "arc 0 0 1 0 0"}},
      {"an empty angle gives 0", {"A 0 0 1  90 0 1"}, {kPen1, "C,7,0,0,1,0,1,0,900,"},
       {"color 0", "arc 0 0 1 0 1.5707964"}},
      {"a negative angle", {"A 0 0 1 -90 0 0 1"}, {kPen1, "C,7,0,0,1,0,1,-900,0,"},
       {"color 0", "arc 0 0 1 -1.5707964 0"}},
      {"radius copied, no offset on radius or angles", {"A 100 200 0500 30 60 0 1"},
       {kPen1, "C,7,400,150,0500,0,0500,300,600,"}, {"color 0", "arc 400 150 500 0.5235988 1.0471976"}, 0,
       300, -50},
      {"a trailing space", {"A 0 0 1 0 90 2 2 "}, {"A,4,1,30,1,0,", "C,7,0,0,1,0,1,0,900,"},
       {"color 1", "arc 0 0 1 0 1.5707964"}},
      {"360 and -360 degrees are a full turn", {"A 0 0 1 -360 360 0 1"},
       {kPen1, "C,7,0,0,1,0,1,-3600,3600,"}, {"color 0", "arc 0 0 1 -6.2831855 6.2831855"}},
      {"361 degrees: refused after the line", {"A 0 0 1 0 361 0 1"}, {kPen1, "C,7,0,0,1,0,1,0,3610,"},
       {"color 0"}, kIllegalArgument},
      {"-361 degrees: refused after the line", {"A 0 0 1 -361 0 0 1"}, {kPen1, "C,7,0,0,1,0,1,-3610,0,"},
       {"color 0"}, kIllegalArgument},
      {"a negative radius: refused after the line", {"A 0 0 -1 0 90 0 1"},
       {kPen1, "C,7,0,0,-1,0,-1,0,900,"}, {"color 0"}, kIllegalArgument},
      {"a malformed code in an angle stops after the line", {"A 0 0 1 &J 90 0 1"},
       {kPen1, "C,7,0,0,1,0,1,&J0,900,"}, {"color 0"}, kSyntaxError},
  };
  // clang-format on
  for (const RecordCase& c : cases) ExpectRecordCase(c);
}

// The centre is computed but the radius is copied as text, so "0500" keeps its leading zero in the
// GRA line while the preview draws 500. A refused radius leaves its line in the output.
TEST(CircleRecord, Translates) {
  // clang-format off
  const RecordCase cases[] = {
      {"example", {"C 5000 6000 1000 0 1"}, {kPen1, "C,4,5000,6000,1000,0,"}, {"color 0", "circle 5000 6000 1000"}},
      {"radius copied as written, centre offset", {"C 5000 6000 0500 0 1"}, {kPen1, "C,4,5010,6020,0500,0,"},
       {"color 0", "circle 5010 6020 500"}, 0, 10, 20},
      {"a trailing space", {"C 1 2 3 3 4 "}, {"A,4,3,60,5,0,", "C,4,1,2,3,0,"}, {"color 5", "circle 1 2 3"}},
      {"a negative radius: refused after the line", {"C 1 2 -3 0 1"}, {kPen1, "C,4,1,2,-3,0,"}, {"color 0"},
       kIllegalArgument},
  };
  // clang-format on
  for (const RecordCase& c : cases) ExpectRecordCase(c);
}

// A count of n gives n - 1 segments, each inner point ending one and starting the next, so counts
// of 1, 0 and below give none but still write the attribute line. 16385 itself fits 16 bits; at
// two tokens a point the token position does not, since even 2 * 16384 is 32768, past 32767.
TEST(PolylineRecord, Translates) {
  // clang-format off
  const RecordCase cases[] = {
      {"three points, two segments", {"B 3 0 0 1000 0 1000 1000 0 1"},
       {kPen1, "L,4,0,0,1000,0,", "L,4,1000,0,1000,1000,"},
       {"color 0", "line 0 0 1000 0 ffff", "line 1000 0 1000 1000 ffff"}},
      {"offsets on every point", {"B 2 0 0 10 10 2 1"}, {"A,4,1,20,0,0,", "L,4,5,7,15,17,"},
       {"color 0", "line 5 7 15 17 f0f0"}, 0, 5, 7},
      {"a trailing space: the pen is token 2n + 3", {"B 2 0 0 10 10 0 7 "}, {"A,4,0,120,6,0,", "L,4,0,0,10,10,"},
       {"color 6", "line 0 0 10 10 ffff"}},
      {"one point: attribute line only", {"B 1 5 5 0 1"}, {kPen1}, {"color 0"}},
      {"no points", {"B 0 0 1"}, {kPen1}, {"color 0"}},
      {"a negative count", {"B -3 0 1"}, {kPen1}, {"color 0"}},
      {"a count too large for 16 bits: overflow after the attribute line", {"B 16385 0 0 0 1"}, {kPen1},
       {"color 0"}, kOverflow},
  };
  // clang-format on
  for (const RecordCase& c : cases) ExpectRecordCase(c);
}

// A count that promises more points than the line holds reads the tokens
// after it, and stops at the first segment that needs a token beyond 2000.
TEST(PolylineRecord, CountBeyondTheTableStopsAtTheSegmentThatLeavesIt) {
  RecordingDrawing drawing;
  // 1000 points ask for 999 segments, and only the last of them leaves the table; a count of 999
  // would still fit.
  const ConvertResult result = ConvertFresh(PlotFile({"B 1000 0 0 10 10 0 1"}), drawing);
  ASSERT_TRUE(result.error.has_value());
  // The error comes back in the result, so the records written before it can still be checked.
  EXPECT_EQ(result.error->number(), kIndexOutOfRange);
  // Segments i = 1, 3, ..., 1995 read tokens up to 1999; i = 1997 needs 2001.
  ASSERT_EQ(result.records.size(), 1u + 998u);
  EXPECT_EQ(result.records[1], "L,4,0,0,10,10,");
  // Segment i reads tokens i + 1 to i + 4. For i = 3 these are 4 to 7, so the line kind 0 and the
  // pen 1 are taken as the third point.
  EXPECT_EQ(result.records[2], "L,4,10,10,0,1,");
  // Tokens 8 and 9 were filled by no line, and empty text reads as 0.
  EXPECT_EQ(result.records[3], "L,4,0,1,0,0,");
  EXPECT_EQ(result.records.back(), "L,4,0,0,0,0,");
  // One colour call and one line call for each written segment: the failing segment reaches
  // neither the records nor the preview.
  EXPECT_EQ(drawing.calls.size(), 1u + 998u);
}

}  // namespace
}  // namespace morva
