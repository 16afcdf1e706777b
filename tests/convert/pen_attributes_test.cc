// The attribute line of the pen and line kind, written only on change, and
// the drawing colour and preview pattern it leaves.
#include "support/convert_fixture.h"

namespace morva {
namespace {

TEST(PenAttributes, LineKindsPensAndChanges) {
  // clang-format off
  const RecordCase cases[] = {
      {"pen 3, line kind 1", {"L 0 0 1 1 1 3"}, {"A,4,2,40,4,0,", "L,4,0,0,1,1,"},
       {"color 4", "line 0 0 1 1 fcfc"}},
      {"kinds 2, 3, 4: types 1, 3, 3 and their patterns",
       {"L 0 0 1 1 2 1", "L 0 0 1 1 3 1", "L 0 0 1 1 4 1"},
       {"A,4,1,20,0,0,", "L,4,0,0,1,1,", "A,4,3,20,0,0,", "L,4,0,0,1,1,", "L,4,0,0,1,1,"},
       {"color 0", "line 0 0 1 1 f0f0", "color 0", "line 0 0 1 1 f99f", "line 0 0 1 1 333f"}},
      // Empty slots give width and colour 0, what the number rules read
      // from empty text: a bare comma would stop Ngraph reading the file.
      {"pens 0 and 8 to 10 find empty slots",
       {"C 0 0 1 0 0", "C 0 0 1 0 8", "C 0 0 1 0 9", "C 0 0 1 0 10", "C 0 0 1 0 1"},
       {"A,4,0,0,0,0,", "C,4,0,0,1,0,", "C,4,0,0,1,0,", "C,4,0,0,1,0,", "C,4,0,0,1,0,", "A,4,0,20,0,0,",
        "C,4,0,0,1,0,"},
       {"color 0", "circle 0 0 1", "circle 0 0 1", "circle 0 0 1", "circle 0 0 1", "color 0", "circle 0 0 1"}},
      {"pen tokens round half to even", {"C 0 0 1 0 2.5", "C 0 0 1 0 3.5"},
       {"A,4,0,30,1,0,", "C,4,0,0,1,0,", "A,4,0,60,5,0,", "C,4,0,0,1,0,"},
       {"color 1", "circle 0 0 1", "color 5", "circle 0 0 1"}},
      {"an unknown kind keeps type and pattern, takes the new pen", {"L 0 0 1 1 1 1", "L 0 0 1 1 5 2"},
       {"A,4,2,20,0,0,", "L,4,0,0,1,1,", "A,4,2,30,1,0,", "L,4,0,0,1,1,"},
       {"color 0", "line 0 0 1 1 fcfc", "color 1", "line 0 0 1 1 fcfc"}},
      {"a text record's kind 0.0 matches no kind", {"L 0 0 1 1 2 1", "K 0 0 0041 0 0 0 0.0 1"},
       {"A,4,1,20,0,0,", "L,4,0,0,1,1,", "M,2,0,0,", "F,6,0,0,0,0,0,0,", "S,-1,A,"},
       {"color 0", "line 0 0 1 1 f0f0", "box 0 0 0 0 ffff", "line 0 0 0 0 ffff", "line 0 0 0 0 ffff"}},
      // Before any known kind the solid line applies, so the attribute line
      // keeps its four values and Ngraph can read it.
      {"no known kind yet", {"L 0 0 1 1 x 1"}, {"A,4,0,20,0,0,", "L,4,0,0,1,1,"},
       {"color 0", "line 0 0 1 1 ffff"}},
      {"pen 11: index error before anything of the record", {"L 0 0 1 1 0 1", "L 0 0 2 2 0 11"},
       {"A,4,0,20,0,0,", "L,4,0,0,1,1,"}, {"color 0", "line 0 0 1 1 ffff"}, kIndexOutOfRange},
      {"pen -1", {"C 0 0 1 0 -1"}, {}, {}, kIndexOutOfRange},
      {"pen beyond 16 bits: overflow", {"C 0 0 1 0 40000"}, {}, {}, kOverflow},
      {"a kind letter alone has no line-kind token", {"L"}, {}, {}, kIndexOutOfRange},
  };
  // clang-format on
  for (const RecordCase& c : cases) ExpectRecordCase(c);
}

// Monochrome with one width: every pen gives the same line, so only a
// change of line kind writes a new one.
TEST(PenAttributes, SharedWidthAndColourWriteNoNewLine) {
  ProgramState state = DefaultState();
  for (int pen = 1; pen <= 7; ++pen) {
    state.PenScreenColor[pen] = "0";
    state.PenWidthTable[pen] = "20";
  }
  ExpectRecordCase(
      {"monochrome",
       {"C 0 0 1 0 1", "C 0 0 1 0 5", "C 0 0 1 1 5"},
       {"A,4,0,20,0,0,", "C,4,0,0,1,0,", "C,4,0,0,1,0,", "A,4,2,20,0,0,", "C,4,0,0,1,0,"},
       {"color 0", "circle 0 0 1", "circle 0 0 1", "color 0", "circle 0 0 1"}},
      state);
}

// Widths from the settings file or the dialogue that Ngraph cannot read as
// one whole number are written as the number the number rules read from
// them; widths it reads are written as they are.
TEST(PenAttributes, WidthsNgraphCannotReadBecomeWholeNumbers) {
  struct Case {
    const char* width;
    const char* line;
  };
  // clang-format off
  const Case cases[] = {
      {"020", "A,4,0,020,0,0,"}, {"-5", "A,4,0,-5,0,0,"},   {"12.5", "A,4,0,12,0,0,"},
      {"13.5", "A,4,0,14,0,0,"}, {"abc", "A,4,0,0,0,0,"},   {"", "A,4,0,0,0,0,"},
      {"2 0", "A,4,0,20,0,0,"},  {"1E+3", "A,4,0,1000,0,0,"}, {"1E+30", "A,4,0,2147483647,0,0,"},
      {"1E+999", "A,4,0,0,0,0,"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ProgramState state = DefaultState();
    state.PenWidthTable[1] = c.width;
    ExpectRecordCase(
        {c.width, {"C 0 0 1 0 1"}, {c.line, "C,4,0,0,1,0,"}, {"color 0", "circle 0 0 1"}}, state);
  }
}

}  // namespace
}  // namespace morva
