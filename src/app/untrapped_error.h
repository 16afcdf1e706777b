// The report of an error that no stage traps: a new line, the error's
// message, where it happened, a new line. The caller ends the program
// afterwards with a failing exit status.
#pragma once

#include "platform/console.h"
#include "platform/message_sink.h"
#include "text/error.h"

namespace morva {

// The place of an error as one Shift-JIS text, such as
// "  in TextToNumber, SAMPLE.V5 line 12: No such file or directory".
std::string ErrorPlace(const MorvaError& error);

void ReportUntrappedError(Console& console, const MorvaError& error);
// The same report as lines of messages.
void ReportUntrappedError(MessageSink& messages, const MorvaError& error);

}  // namespace morva
