// The pen attributes every drawing record sets first: from its line-kind
// and pen tokens, the "A,4," attribute line (written only when it changes),
// the preview's drawing colour and PreviewLinePattern.
#pragma once

#include <cstdint>

#include "app/program_state.h"
#include "convert/record_context.h"

namespace morva {

// The pen number of the current record: its last token, rounded half to
// even. Outside 0..10 is error 9 (error 6 beyond 16 bits).
int16_t CurrentPenNumber(const ProgramState& state);

void SetPenAttributes(RecordContext& context);

}  // namespace morva
