#include "app/batch_messages.h"

#include "text/encoding.h"
#include "text/visible_text.h"

namespace morva {

void Say(MessageSink& messages, const std::string& utf8) {
  messages.PrintUtf8Line("morva: " + utf8);
}

std::string Quoted(const FileName& name) { return "'" + VisibleUtf8(name.Host()) + "'"; }

std::string QuotedText(std::string_view sjis) { return "'" + VisibleText(sjis) + "'"; }

const char* NameFlaw(std::string_view typed) {
  for (size_t at = 0; at < typed.size();) {
    const Utf8Character character = Utf8CharacterAt(typed, at);
    if (!character.well_formed) return "is no UTF-8 text";
    at += character.length;
  }
  return "has a character without a Shift-JIS form";
}

std::string ErrorText(int number) { return SjisToUtf8(ErrorMessage(number)); }

std::string Describe(const MorvaError& error) {
  std::string text = ErrorText(error.number());
  if (!error.detail().empty()) text += " (" + VisibleUtf8(error.detail()) + ")";
  return text;
}

}  // namespace morva
