// The pen attributes every drawing record sets first: from its line-kind
// and pen tokens, the "A,4," attribute line (written only when it changes),
// the preview's drawing colour and PreviewLinePattern.
#pragma once

#include "convert/record_context.h"
#include "state/program_state.h"

namespace morva {

// Reads the line-kind token (LastTokenIndex - 1) and the pen token (the
// last); a pen outside 0..10 is error 9 (error 6 beyond 16 bits). Leaves
// the pen number in context.pen and its colour field in context.color_field.
void SetPenAttributes(RecordContext& context);

// A pen table's width or colour as a field of a GRA line, with its comma:
// the text itself when Ngraph reads it as one whole number, else the number
// the number rules read from it rounded half to even (0 for the empty slots
// of pens 0 and 8 to 10, whose bare comma would stop Ngraph reading).
void AppendPenField(std::string& line, const std::string& table_text);

}  // namespace morva
