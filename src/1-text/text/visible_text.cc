// The visible form of printed texts: a walk over the UTF-8 characters.
#include "visible_text.h"

#include "encoding.h"

namespace morva {
namespace {

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

}  // namespace

std::string VisibleUtf8(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Character character = Utf8CharacterAt(utf8, i);
    if (!character.well_formed) {
      shown.append(character.length, '?');  // one for each byte that is not UTF-8
    } else if (IsControl(character.code)) {
      shown += '?';
    } else {
      shown.append(utf8.substr(i, character.length));
    }
    i += character.length;
  }
  return shown;
}

std::string VisibleText(std::string_view sjis) { return VisibleUtf8(SjisToUtf8(sjis)); }

}  // namespace morva
