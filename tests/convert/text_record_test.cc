// Text records: move, font and character lines, the direction from the
// angle, the point size, the cut positions, and the crossed square drawn
// in their place.
#include <algorithm>

#include "convert/convert_plot_file.h"
#include "support/convert_fixture.h"

namespace morva {
namespace {

// This is the attribute line the cases expect for pen 1 under the default state, with 20 in its
// fourth field and colour 0 in its fifth. The margin case with pen 3 expects 40 and 4 there
// instead, and that colour 4 comes back in the font line and in the drawing.
const std::string kPen1 = "A,4,0,20,0,0,";
// A crossed square of side 350 at (1000, 2000) is one box and two diagonals. The far corner adds
// the size to x and takes it from y: 1000 + 350 = 1350 and 2000 - 350 = 1650.
const Lines kSquareAt1000 = {"color 0", "box 1000 2000 1350 1650 ffff",
                             "line 1000 2000 1350 1650 ffff", "line 1350 2000 1000 1650 ffff"};
// For vertical text the far x lies on the other side of the position, 1000 - 350 = 650, while y
// stays as above.
const Lines kSquareLeftOf1000 = {"color 0", "box 1000 2000 650 1650 ffff",
                                 "line 1000 2000 650 1650 ffff", "line 650 2000 1000 1650 ffff"};

// The direction is the last field of the font line. A record of nine tokens, counting K as token
// 0, gives 0 there whatever token 6 holds; a tenth token, here X, makes token 6 count. The results
// are those of text handling: the angle gets a minus sign, or loses the one it has, and is cut
// before its point, so 45 gives -45, 0 gives -0 and -45.5 gives 45. Only -90 turns into 1 for
// vertical and moves the square to the left; 90, from an angle of -90, stays a plain angle.
TEST(TextRecord, Direction) {
  // clang-format off
  const RecordCase cases[] = {
      {"nine tokens: direction 0", {"K 1000 2000 0041 350 350 0 0 1"},
       {kPen1, "M,2,1000,2000,", "F,6,0,0,9,9,0,0,", "S,-1,A,"}, kSquareAt1000},
      {"nine tokens ignore token 6", {"K 1000 2000 0041 350 350 90 0 1"},
       {kPen1, "M,2,1000,2000,", "F,6,0,0,9,9,0,0,", "S,-1,A,"}, kSquareAt1000},
      {"angle 90 is vertical, square to the left", {"K 1000 2000 0041 350 350 90 0 1 X"},
       {kPen1, "M,2,1000,2000,", "F,6,0,0,9,9,0,1,", "S,-1,A,"}, kSquareLeftOf1000},
      {"angle 90.0 is cut to -90 and so vertical", {"K 1000 2000 0041 350 350 90.0 0 1 X"},
       {kPen1, "M,2,1000,2000,", "F,6,0,0,9,9,0,1,", "S,-1,A,"}, kSquareLeftOf1000},
      {"angle 45 is negated", {"K 1000 2000 0041 350 350 45 0 1 X"},
       {kPen1, "M,2,1000,2000,", "F,6,0,0,9,9,0,-45,", "S,-1,A,"}, kSquareAt1000},
      {"angle 0 gives -0", {"K 1000 2000 0041 350 350 0 0 1 X"},
       {kPen1, "M,2,1000,2000,", "F,6,0,0,9,9,0,-0,", "S,-1,A,"}, kSquareAt1000},
      // Not "--45", at which Ngraph stops reading.
      {"a negative angle loses its minus sign", {"K 1000 2000 0041 350 350 -45.5 0 1 X"},
       {kPen1, "M,2,1000,2000,", "F,6,0,0,9,9,0,45,", "S,-1,A,"}, kSquareAt1000},
      {"angle -90 gives 90, square to the right", {"K 1000 2000 0041 350 350 -90 0 1 X"},
       {kPen1, "M,2,1000,2000,", "F,6,0,0,9,9,0,90,", "S,-1,A,"}, kSquareAt1000},
      {"angle -0 gives 0", {"K 1000 2000 0041 350 350 -0 0 1 X"},
       {kPen1, "M,2,1000,2000,", "F,6,0,0,9,9,0,0,", "S,-1,A,"}, kSquareAt1000},
      {"pen 0: colour 0", {"K 1000 2000 0041 350 350 30 0 0 X"},
       {"A,4,0,0,0,0,", "M,2,1000,2000,", "F,6,0,0,9,9,0,-30,", "S,-1,A,"}, kSquareAt1000},
  };
  // clang-format on
  for (const RecordCase& c : cases) ExpectRecordCase(c);
}

// Font line and square use the size differently. The smaller size becomes whole points, rounded
// down as if divided by 35.3: 353 gives 10, 352.99 gives 9, and -350 gives -10 because -9.9 goes
// down, not toward zero. The square keeps the uncut size, so its side is still 352.99. For the
// position, margin and token are added first and the written sum is then cut. The last two numbers
// of a case are the margins for x and y: -100.3 + 150 = 49.7 gives 49.
TEST(TextRecord, SizeAndPosition) {
  // clang-format off
  const RecordCase cases[] = {
      {"sizes 300 and 400: the smaller, 8 points", {"K 0 0 0041 300 400 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,8,8,0,0,", "S,-1,A,"},
       {"color 0", "box 0 0 300 -300 ffff", "line 0 0 300 -300 ffff", "line 300 0 0 -300 ffff"}},
      {"sizes 400 and 300: the same", {"K 0 0 0041 400 300 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,8,8,0,0,", "S,-1,A,"},
       {"color 0", "box 0 0 300 -300 ffff", "line 0 0 300 -300 ffff", "line 300 0 0 -300 ffff"}},
      {"353 is 10 points, 352.99 is 9", {"K 0 0 0041 353 353 0 0 1", "K 0 0 0041 352.99 400 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,10,10,0,0,", "S,-1,A,", "M,2,0,0,", "F,6,0,0,9,9,0,0,", "S,-1,A,"},
       {"color 0", "box 0 0 353 -353 ffff", "line 0 0 353 -353 ffff", "line 353 0 0 -353 ffff",
        "box 0 0 352.99 -352.99 ffff", "line 0 0 352.99 -352.99 ffff", "line 352.99 0 0 -352.99 ffff"}},
      {"below one point is 0, a negative size negative", {"K 0 0 0041 35 40 0 0 1", "K 0 0 0041 -350 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,A,", "M,2,0,0,", "F,6,0,0,-10,-10,0,0,", "S,-1,A,"},
       {"color 0", "box 0 0 35 -35 ffff", "line 0 0 35 -35 ffff", "line 35 0 0 -35 ffff",
        "box 0 0 -350 350 ffff", "line 0 0 -350 350 ffff", "line -350 0 0 350 ffff"}},
      {"a size that is no number: 0 points, a square of side 0", {"K 5 6 0041 abc 350 0 0 1"},
       {kPen1, "M,2,5,6,", "F,6,0,0,0,0,0,0,", "S,-1,A,"},
       {"color 0", "box 5 6 5 6 ffff", "line 5 6 5 6 ffff", "line 5 6 5 6 ffff"}},
      {"fractions truncated toward zero", {"K 120.5 45 0041 0 0 0 0 1", "K -12.5 7.25 0041 0 0 0 0 1"},
       {kPen1, "M,2,120,45,", "F,6,0,0,0,0,0,0,", "S,-1,A,", "M,2,-12,7,", "F,6,0,0,0,0,0,0,", "S,-1,A,"},
       {"color 0", "box 120 45 120 45 ffff", "line 120 45 120 45 ffff", "line 120 45 120 45 ffff",
        "box -12 7 -12 7 ffff", "line -12 7 -12 7 ffff", "line -12 7 -12 7 ffff"}},
      {"sums strictly between -1 and 1 are 0", {"K 0.5 -0.5 0041 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,A,"},
       {"color 0", "box 0 0 0 0 ffff", "line 0 0 0 0 ffff", "line 0 0 0 0 ffff"}},
      // The position is the written sum cut before its ".", whatever form
      // the number-to-text rule gives it.
      {"a sum that rounds up to a whole number in 16 digits", {"K 123.99999999999999 0 0041 0 0 0 0 1"},
       {kPen1, "M,2,124,0,", "F,6,0,0,0,0,0,0,", "S,-1,A,"},
       {"color 0", "box 124 0 124 0 ffff", "line 124 0 124 0 ffff", "line 124 0 124 0 ffff"}},
      {"small sums in exponent form", {"K 1.5E-17 0.0123456789012345678 0041 0 0 0 0 1", "K 0.05 -0.0001 0041 0 0 0 0 1"},
       {kPen1, "M,2,1,1,", "F,6,0,0,0,0,0,0,", "S,-1,A,", "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,A,"},
       {"color 0", "box 1 1 1 1 ffff", "line 1 1 1 1 ffff", "line 1 1 1 1 ffff", "box 0 0 0 0 ffff",
        "line 0 0 0 0 ffff", "line 0 0 0 0 ffff"}},
      {"margins shift the move line and the square only", {"K 1000 2000 0041 350 350 0 0 3"},
       {"A,4,0,40,4,0,", "M,2,1150,1950,", "F,6,0,0,9,9,4,0,", "S,-1,A,"},
       {"color 4", "box 1150 1950 1500 1600 ffff", "line 1150 1950 1500 1600 ffff",
        "line 1500 1950 1150 1600 ffff"},
       0, 150, -50},
      {"tenths with margins: cut toward zero after the sum",
       {"K -100.3 100.3 0041 0 0 0 0 1", "K -0.5 +1. 0041 0 0 0 0 1", "K 99.9 -99.9 0041 0 0 0 0 1"},
       {kPen1, "M,2,49,50,", "F,6,0,0,0,0,0,0,", "S,-1,A,", "M,2,149,-49,", "F,6,0,0,0,0,0,0,", "S,-1,A,",
        "M,2,249,-149,", "F,6,0,0,0,0,0,0,", "S,-1,A,"},
       {"color 0", "box 49 50 49 50 ffff", "line 49 50 49 50 ffff", "line 49 50 49 50 ffff",
        "box 149 -49 149 -49 ffff", "line 149 -49 149 -49 ffff", "line 149 -49 149 -49 ffff",
        "box 249 -149 249 -149 ffff", "line 249 -149 249 -149 ffff", "line 249 -149 249 -149 ffff"},
       0, 150, -50},
      // -149.9 + 150 falls just below 0.1 and so is written in exponent form.
      {"tenths that a margin brings between -1 and 1", {"K -150.9 50.3 0041 0 0 0 0 1", "K -149.9 50 0041 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,A,", "M,2,9,0,", "F,6,0,0,0,0,0,0,", "S,-1,A,"},
       {"color 0", "box 0 0 0 0 ffff", "line 0 0 0 0 ffff", "line 0 0 0 0 ffff",
        "box 9 0 9 0 ffff", "line 9 0 9 0 ffff", "line 9 0 9 0 ffff"},
       0, 150, -50},
      {"a margin with a fraction in the token", {"K 100.75 0 0041 0 0 0 0 1"},
       {kPen1, "M,2,250,-50,", "F,6,0,0,0,0,0,0,", "S,-1,A,"},
       {"color 0", "box 250 -50 250 -50 ffff", "line 250 -50 250 -50 ffff", "line 250 -50 250 -50 ffff"}, 0,
       150, -50},
  };
  // clang-format on
  for (const RecordCase& c : cases) ExpectRecordCase(c);
}

// The code token picks the line. One that starts with 00 gives an S line from the digits after it;
// the others are taken as JIS and give a K line with Shift-JIS bytes. The digits after 00 are read
// as a signed 16-bit number, so FFFFF overflows and 8140 is -32448, which is refused. The failing
// cases also fix the order of work: the move and font lines come before the character is converted
// and stay in the output, while a pen past the table stops the record before its first line.
TEST(TextRecord, Characters) {
  // Size 0 pulls all corners together, yet the box and both diagonals are still drawn, here at the
  // origin. Cases that fail on the character expect them too, so the square must not depend on the
  // character being written.
  const Lines no_size = {"color 0", "box 0 0 0 0 ffff", "line 0 0 0 0 ffff", "line 0 0 0 0 ffff"};
  // clang-format off
  const RecordCase cases[] = {
      {"JIS 3021 in Shift-JIS, Japanese face", {"K 0 0 3021 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,2,0,0,0,0,0,", "K,-1,\x88\x9F,"}, no_size},
      {"JIS 2422", {"K 0 0 2422 0 0 0 0 1"}, {kPen1, "M,2,0,0,", "F,6,2,0,0,0,0,0,", "K,-1,\x82\xA0,"}, no_size},
      {"half-width katakana stays single-byte", {"K 0 0 00B1 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,\xB1,"}, no_size},
      {"a comma and a blank are written as they are", {"K 0 0 002C 0 0 0 0 1", "K 0 0 0020 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,,,", "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1, ,"},
       {"color 0", "box 0 0 0 0 ffff", "line 0 0 0 0 ffff", "line 0 0 0 0 ffff", "box 0 0 0 0 ffff",
        "line 0 0 0 0 ffff", "line 0 0 0 0 ffff"}},
      {"small hex letters read as capitals", {"K 0 0 00e9 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,\xE9,"}, no_size},
      {"a longer single-byte code names a double-byte character", {"K 0 0 00411 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,\x85\x61,"}, no_size},
      {"hex reading stops at the first non-digit", {"K 0 0 001G 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,", std::string("S,-1,\x01,")}, no_size},
      {"a short JIS code: syntax error after the font line", {"K 0 0 30 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,2,0,0,0,0,0,"}, no_size, kSyntaxError},
      {"a JIS byte outside 21..7E", {"K 0 0 0100 0 0 0 0 1"}, {kPen1, "M,2,0,0,", "F,6,2,0,0,0,0,0,"}, no_size,
       kSyntaxError},
      {"a single-byte code beyond 16 bits overflows", {"K 0 0 00FFFFF 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,"}, no_size, kOverflow},
      {"a single-byte code read as negative", {"K 0 0 008140 0 0 0 0 1"}, {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,"},
       no_size, kIllegalArgument},
      {"a single-byte code above the double-byte range", {"K 0 0 002D10 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,"}, no_size, kIllegalArgument},
      {"pen 11 stops before the move line", {"K 0 0 0041 0 0 0 0 11"}, {}, {}, kIndexOutOfRange},
      {"two records with one pen write one attribute line", {"K 0 0 0041 0 0 0 0 1", "K 0 0 0042 0 0 0 0 1"},
       {kPen1, "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,A,", "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,B,"},
       {"color 0", "box 0 0 0 0 ffff", "line 0 0 0 0 ffff", "line 0 0 0 0 ffff", "box 0 0 0 0 ffff",
        "line 0 0 0 0 ffff", "line 0 0 0 0 ffff"}},
  };
  // clang-format on
  for (const RecordCase& c : cases) ExpectRecordCase(c);
}

// A character whose bytes hold a backslash: Ngraph reads it as an escape.
// Byte for byte by default, with the first such record noted; escaped for
// Ngraph with NgraphEscapes (a single-byte text is read twice over there).
TEST(TextRecord, BackslashBytes) {
  // One character code with the lines expected for it. Where plain and escaped are equal, the code
  // holds no backslash byte, and the loop below takes that equality to mean that no note is due.
  struct Case {
    std::string code;
    std::string plain;    // the character line
    // A K line doubles its backslash byte. An S line turns one into four, which the C++ literal
    // for 005C has to spell with eight.
    std::string escaped;  // with NgraphEscapes
  };
  // clang-format off
  const Case cases[] = {
      {"493D", "K,-1,\x95\x5C,", "K,-1,\x95\x5C\x5C,"},  // 0x955C
      {"253D", "K,-1,\x83\x5C,", "K,-1,\x83\x5C\x5C,"},  // 0x835C
      {"005C", "S,-1,\\,", "S,-1,\\\\\\\\,"},
      {"3021", "K,-1,\x88\x9F,", "K,-1,\x88\x9F,"},         // no backslash: unchanged
  };
  // clang-format on
  for (const Case& c : cases) {
    for (const bool escapes : {false, true}) {
      // The expected lines hold bytes that may not print, so a failure is named by the hex code
      // and the setting.
      SCOPED_TRACE(c.code + (escapes ? " escaped" : " plain"));
      ProgramState state = DefaultState();
      state.NgraphEscapes = escapes;
      MemoryFileSystem files;
      // The A in front holds no backslash, so the note has to name record 2 and cannot pass by
      // naming whatever comes first. The code stands twice to show that the note stays with the
      // earlier record.
      files.files[kPlotName] = PlotFile({"K 0 0 0041 0 0 0 0 1", "K 0 0 " + c.code + " 0 0 0 0 1",
                                         "K 0 0 " + c.code + " 0 0 0 0 1"});
      RecordingDrawing drawing;
      const ConversionResult result = ConvertPlotFile(state, files, drawing);
      const std::vector<std::string> records = SplitCrLf(files.files[kGraName]);
      // Whole lines are compared byte for byte and must be found exactly twice, so one record
      // handled differently from the other fails.
      EXPECT_EQ(std::count(records.begin(), records.end(), escapes ? c.escaped : c.plain), 2);
      // A note is due only when the bytes go out unescaped and the code holds a backslash: 493D
      // plain has one, 493D escaped and 3021 have none.
      const bool hidden = !escapes && c.plain != c.escaped;
      // ASSERT leaves the test on a mismatch, so the check of plot_line never reads an empty
      // optional.
      ASSERT_EQ(result.hidden.has_value(), hidden);
      if (hidden) {
        EXPECT_EQ(result.hidden->plot_line, 2);
      }
      // The pieces of a conversion on threads name the same first record.
      files.files.erase(kGraName);
      // The first output was erased above, so this run starts as the first one did. However the
      // records are divided, the line number in the note has to count from the start of the whole
      // plot file.
      const ConversionResult pieces = ConvertPlotFileInChunks(state, files, ChunkOptions{1, 2});
      // Comparing the optionals themselves also covers the runs without a note, where both must be
      // empty.
      EXPECT_EQ(pieces.hidden, result.hidden);
    }
  }
}

// Single-byte and double-byte text take their face from different settings but share the style, so
// A gives "F,6,1,3," and JIS 3021 gives "F,6,3,3,". Each setting holds its own comma; without it
// the value would run into the next field.
TEST(TextRecord, FontFieldsComeFromTheSettings) {
  ProgramState state = DefaultState();
  state.FontNumberField = "1,";
  state.KanjiFaceField = "3,";
  state.FontStyleField = "3,";
  ExpectRecordCase({"Helvetica and Gothic, bold italic",
                    {"K 0 0 0041 0 0 0 0 1", "K 0 0 3021 0 0 0 0 1"},
                    {kPen1, "M,2,0,0,", "F,6,1,3,0,0,0,0,", "S,-1,A,", "M,2,0,0,",
                     "F,6,3,3,0,0,0,0,", "K,-1,\x88\x9F,"},
                    {"color 0", "box 0 0 0 0 ffff", "line 0 0 0 0 ffff", "line 0 0 0 0 ffff",
                     "box 0 0 0 0 ffff", "line 0 0 0 0 ffff", "line 0 0 0 0 ffff"}},
                   state);
}

}  // namespace
}  // namespace morva
