/*
 * Describe and Quoted return pieces of text that callers join and pass to Say for printing.
 */
#include "batch_messages.h"

#include "text/encoding.h"

namespace morva {

void Say(Console& messages, const std::string& sjis) { messages.PrintLine("morva: " + sjis); }

std::string Quoted(const std::string& sjis) { return "'" + sjis + "'"; }

std::string Describe(const MorvaError& error) {
  std::string text = ErrorMessage(error.number());
  if (!error.detail().empty()) {
    // A detail with no Shift-JIS form becomes " (?)", so the error's message still comes through.
    text += " (" + Utf8ToSjis(error.detail()).value_or("?") + ")";
  }
  return text;
}

}  // namespace morva
