// The translator of the "K" text record: one character, placed by a move
// line, sized and turned by a font line, written as an "S,-1," (single-byte)
// or "K,-1," (JIS X 0208 code, written in Shift-JIS) line; the preview
// shows a crossed square as large as the character.
#pragma once

#include "convert/record_context.h"

namespace morva {

void TranslateTextRecord(RecordContext& context);

}  // namespace morva
