// The translators of the geometry records: "L" line, "A" arc, "C" circle
// and "B" polyline. Each writes its GRA command lines and draws the same
// figure into the preview, from the numbers of the written fields.
#pragma once

#include "convert/record_context.h"

namespace morva {

void TranslateLineRecord(RecordContext& context);
void TranslateArcRecord(RecordContext& context);
void TranslateCircleRecord(RecordContext& context);
void TranslatePolylineRecord(RecordContext& context);

}  // namespace morva
