// The spellings of the names the user typed. Shift-JIS (CP932) is no round
// trip for every character a Linux user types: U+301C WAVE DASH becomes
// 0x8160, which reads back as U+FF5E, and U+00A5 YEN SIGN becomes 0x5C, the
// folder separator. The edges that turn typed text into Shift-JIS record it
// here, and the file layer spells a name back as it was typed: by the
// recorded name it equals, or else, for a name made from a typed one (the
// default GRA name, the preview names), by the recorded name that shares
// the most characters with it from the start, for those characters.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morva {

class NameSpellings {
 public:
  // The Shift-JIS form of text typed in UTF-8, recorded; nullopt when a
  // character has none or the text is no valid UTF-8.
  std::optional<std::string> Convert(std::string_view utf8);
  // Records typed text of which characters without a Shift-JIS form were
  // left out: `kept_utf8` is what is left. A name spelled by it is refused,
  // since it would name another file.
  void RecordIncomplete(std::string_view kept_utf8);

  // The UTF-8 path of a Shift-JIS name: every "\" that was typed as one (or
  // not typed at all) becomes "/". Error 64 for a name with a NUL byte, a
  // byte without a character, or one spelled by incomplete typed text.
  std::string HostPath(std::string_view sjis) const;
  // Whether the single-byte character at `index` of the name is a folder
  // separator: "/", or a "\" that was not typed as another character.
  bool IsFolderSeparator(std::string_view sjis, size_t index) const;
  // UTF-8 of a text that holds names, such as a command line: every
  // recorded name whose spelling differs is spelled as it was recorded.
  std::string HostText(std::string_view sjis) const;

 private:
  struct Character {
    std::string sjis;
    std::string utf8;
  };
  struct Entry {
    std::string sjis;
    std::string utf8;
    std::vector<Character> characters;
    bool complete = true;
  };
  // The entry that spells the most characters of the name from its start
  // (the latest one of equal length), and how many it spells.
  const Entry* Spelling(std::string_view sjis, size_t& shared) const;
  static std::optional<Entry> Split(std::string_view utf8);
  void Add(Entry entry);

  std::vector<Entry> entries_;  // in the order typed
  // The latest entry of each Shift-JIS text, in byte order: the texts that
  // share the most with a name stand next to where it would go.
  std::map<std::string, size_t, std::less<>> latest_;
  std::vector<size_t> differing_;  // entries whose plain spelling differs
};

}  // namespace morva
