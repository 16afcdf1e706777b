// How Ngraph reads a GRA file of the old form (first line " Ngraph GRA
// file"): whether it takes a composed line or stops reading the file there,
// which loses the rest of the drawing in Ngraph without a word to the user
// of morva. The conversion writes what it composes; these rules let it say
// where Ngraph will stop.
#pragma once

#include <string_view>

namespace morva {

// Whether Ngraph reads `field` as one whole number: an optional sign and
// decimal digits, nothing else (no blank, comma, point or second sign).
bool NgraphReadsWholeNumber(std::string_view field);

// Whether Ngraph stops reading at this GRA line, given as composed without
// its CR LF. Ngraph ends a line at a CR, an LF or a NUL byte, so a line
// holding one is judged as the lines Ngraph makes of it. Past the command
// letter, a "%", "S" or "K" line needs two commas; every other letter needs
// its value count and then that many whole numbers, blanks and runs of
// commas separating them.
bool NgraphStopsReadingAt(std::string_view line);

}  // namespace morva
