// The question after a conversion run whether the margins are to be set
// again, in a box left of the preview.
#pragma once

#include "platform/console.h"

namespace morva {

enum class MarginRerunAnswer { kRunAgain, kEnd };

// Draws the question box (rows 19 to 22) and waits until Y/y or N/n; any
// other key draws the box again and waits for the next one.
MarginRerunAnswer AskMarginRerun(Console& console);

}  // namespace morva
