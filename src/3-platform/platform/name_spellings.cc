// Spelled names: each typed text is kept as its characters side by side in
// both encodings, so a name is spelled back one character at a time.
#include "name_spellings.h"

#include <algorithm>
#include <iterator>

#include "text/encoding.h"
#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

[[noreturn]] void RaiseBadName(const char* why) { RaiseError(kBadFileName, "Open", why); }

}  // namespace

// All or nothing: one malformed or unmappable character discards the whole text. Converting
// character by character keeps the pairs aligned, so `entry.sjis` is the join of the characters'
// own forms.
std::optional<NameSpellings::Entry> NameSpellings::Split(std::string_view utf8) {
  Entry entry;
  entry.utf8 = utf8;
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Character decoded = Utf8CharacterAt(utf8, i);
    if (!decoded.well_formed) return std::nullopt;
    const size_t length = decoded.length;
    Character character;
    character.utf8 = utf8.substr(i, length);
    std::optional<std::string> sjis = Utf8ToSjis(character.utf8);
    if (!sjis) return std::nullopt;
    character.sjis = *sjis;
    entry.sjis += *sjis;
    entry.characters.push_back(std::move(character));
    i += length;
  }
  return entry;
}

void NameSpellings::Add(Entry entry) {
  const size_t index = entries_.size();
  // A text with U+301C lands here, since it reads back as U+FF5E. Incomplete texts are listed too,
  // and HostText passes over them.
  if (!entry.complete || SjisToUtf8(entry.sjis) != entry.utf8) differing_.push_back(index);
  // A later text with the same Shift-JIS form takes over the lookup, but the older entry stays in
  // `entries_`, so stored indexes remain valid.
  latest_[entry.sjis] = index;
  entries_.push_back(std::move(entry));
}

std::optional<std::string> NameSpellings::Convert(std::string_view utf8) {
  std::optional<Entry> entry = Split(utf8);
  if (!entry) return std::nullopt;
  // Copied first, because Add takes the entry away.
  std::string sjis = entry->sjis;
  Add(std::move(*entry));
  return sjis;
}

void NameSpellings::RecordIncomplete(std::string_view kept_utf8) {
  std::optional<Entry> entry = Split(kept_utf8);
  if (!entry) return;
  entry->complete = false;
  Add(std::move(*entry));
}

const NameSpellings::Entry* NameSpellings::Spelling(std::string_view sjis, size_t& shared) const {
  shared = 0;
  // How many characters of the name an entry spells from its start.
  auto shares = [&](std::map<std::string, size_t, std::less<>>::const_iterator it) {
    const std::vector<Character>& characters = entries_[it->second].characters;
    size_t count = 0;
    for (size_t i = 0; count < characters.size() && i < sjis.size(); ++count) {
      const size_t length = SjisCharLength(sjis, i);
      if (sjis.substr(i, length) != characters[count].sjis) break;
      i += length;
    }
    return count;
  };
  // The most shared is found next to the name's place in byte order; the
  // texts that share as much stand around it, and the latest typed counts.
  const auto place = latest_.lower_bound(sjis);
  // With "AB", "ABC" and "AX" recorded, "ABD" would go before "AX", which shares 1 character, and
  // after "ABC", which shares 2. The walk back then takes in "ABC" and "AB", and the later typed
  // of them wins.
  if (place != latest_.end()) shared = shares(place);
  if (place != latest_.begin()) shared = std::max(shared, shares(std::prev(place)));
  if (shared == 0) return nullptr;
  size_t best = 0;
  for (auto it = place; it != latest_.end() && shares(it) == shared; ++it) {
    // Indexes grow in the order typed, so the largest is the latest.
    best = std::max(best, it->second);
  }
  for (auto it = place; it != latest_.begin() && shares(std::prev(it)) == shared; --it) {
    best = std::max(best, std::prev(it)->second);
  }
  // Points into `entries_`, so it holds only until the next Add.
  return &entries_[best];
}

std::string NameSpellings::HostPath(std::string_view sjis) const {
  if (sjis.find('\0') != std::string_view::npos) RaiseBadName("the name holds a NUL byte");
  size_t shared = 0;
  const Entry* spelling = Spelling(sjis, shared);
  // Checked before any character is spelled, so the refusal also covers a longer name that only
  // begins like the incomplete text.
  if (spelling != nullptr && !spelling->complete) {
    RaiseBadName("characters without a Shift-JIS form were left out of the name");
  }
  std::string path;
  size_t count = 0;
  for (size_t i = 0; i < sjis.size(); ++count) {
    const size_t length = SjisCharLength(sjis, i);
    const std::string_view character = sjis.substr(i, length);
    i += length;
    if (count < shared) {
      // The typed character decides, not the byte: after "a¥b" was typed, the name "a\b.gra" keeps
      // its yen sign and becomes "a¥b.gra", while a typed "\" becomes "/". Characters beyond
      // `shared` have no typed form and go by the byte alone.
      const std::string& typed = spelling->characters[count].utf8;
      path += typed == "\\" ? "/" : typed;
    } else if (character == "\\") {
      path += '/';
    } else {
      const std::string utf8 = SjisToUtf8(character);
      // No Shift-JIS character becomes U+FFFD, so it marks bytes without a
      // mapping; such a name would name some other file.
      if (utf8 == "\xEF\xBF\xBD") RaiseBadName("a byte of the name is no Shift-JIS character");
      path += utf8;
    }
  }
  return path;
}

// `index` must lie inside the name and at the start of a character, as 0x5C can also be the second
// byte of a double-byte one.
bool NameSpellings::IsFolderSeparator(std::string_view sjis, size_t index) const {
  if (sjis[index] == '/') return true;
  if (sjis[index] != '\\') return false;
  size_t shared = 0;
  const Entry* spelling = Spelling(sjis, shared);
  size_t count = 0;
  for (size_t i = 0; i < index; i += SjisCharLength(sjis, i)) ++count;
  // With no spelling `shared` is 0, so the first test is true and the null pointer is not
  // followed.
  return count >= shared || spelling->characters[count].utf8 == "\\";
}

std::string NameSpellings::HostText(std::string_view sjis) const {
  std::string text;
  size_t i = 0;
  while (i < sjis.size()) {
    const Entry* longest = nullptr;
    // Entries outside `differing_` need no search, since plain conversion gives the same text.
    for (const size_t index : differing_) {
      const Entry& entry = entries_[index];
      // An empty text would match everywhere without moving `i` forward, and the loop would not
      // end.
      if (entry.sjis.empty() || !entry.complete) continue;
      if (sjis.substr(i).starts_with(entry.sjis) &&
          (longest == nullptr || entry.sjis.size() >= longest->sjis.size())) {
        longest = &entry;
      }
    }
    if (longest != nullptr) {
      text += longest->utf8;
      i += longest->sjis.size();
      continue;
    }
    // Unlike HostPath, this leaves "\" unchanged as far as folders go, since the text need not be
    // a path.
    const size_t length = SjisCharLength(sjis, i);
    text += SjisToUtf8(sjis.substr(i, length));
    i += length;
  }
  return text;
}

}  // namespace morva
