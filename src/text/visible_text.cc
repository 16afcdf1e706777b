// The visible form of printed texts: a walk over the UTF-8 characters.
#include "text/visible_text.h"

#include "text/encoding.h"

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

std::string VisibleSjis(std::string_view utf8) {
  const std::string shown = VisibleUtf8(utf8);
  std::string sjis;
  for (size_t i = 0; i < shown.size();) {
    const Utf8Character character = Utf8CharacterAt(shown, i);
    sjis += Utf8ToSjis(std::string_view(shown).substr(i, character.length)).value_or("?");
    i += character.length;
  }
  return sjis;
}

}  // namespace morva
