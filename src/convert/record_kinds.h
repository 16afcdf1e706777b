// The record kinds of a plot file in one table: the letter of token 0, the
// translator the read loop calls, whether the record is a text record
// (its tokens keep their decimals through the split), and well-formed
// sample lines. The dispatcher, the line splitter and the tests that set
// the threaded conversion against the one-by-one one all read it, so a
// kind added here is dispatched, split and compared at once.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "convert/record_context.h"
#include "convert/shape_records.h"
#include "convert/text_record.h"

namespace morva {

struct RecordKindEntry {
  char letter;
  void (*translate)(RecordContext& context);
  bool text_record;
  // Lines of this kind as plot files hold them, pen and line kind last.
  std::array<std::string_view, 2> samples;
};

// In the order token 0 is compared with them.
inline constexpr RecordKindEntry kRecordKinds[] = {
    {'L', TranslateLineRecord, false, {"L 0 0 1 1 0 1", "L 1 2 3 4 1 2"}},
    {'A', TranslateArcRecord, false, {"A 1 2 3 0 90 2 4", "A 10 20 30 45 270 3 5"}},
    {'C', TranslateCircleRecord, false, {"C 1 2 3 0 3", "C 100 200 50 4 6"}},
    {'B', TranslatePolylineRecord, false, {"B 3 0 0 1 1 2 2 3 5", "B 2 1 1 0 0 4 6"}},
    {'K', TranslateTextRecord, true, {"K 1.5 2 0041 350 300 0 0 1", "K 1 2 3021 350 350 45 1 2 X"}},
};

// The kind whose letter token 0 is as a whole text, or null (any other
// token 0, the empty one included: the line is skipped).
inline const RecordKindEntry* FindRecordKind(std::string_view token) {
  if (token.size() != 1) return nullptr;
  for (const RecordKindEntry& kind : kRecordKinds) {
    if (kind.letter == token[0]) return &kind;
  }
  return nullptr;
}

}  // namespace morva
