// Single-quote shell quoting. Byte 0x27 never occurs as the second byte of
// a Shift-JIS character, so the text may be Shift-JIS or UTF-8.
#include "finish/shell_quote.h"

namespace morva {

std::string QuoteForShell(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

}  // namespace morva
