// Names as characters side by side in both spellings: every operation works
// on whole characters, so the two spellings never part.
#include "text/file_name.h"

#include "text/encoding.h"
#include "text/text_rules.h"

namespace morva {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

// Both spellings grow only here, one whole character per call. The pair of end offsets pushed each
// time is what lets the other methods cut both strings at the same character.
void FileName::Add(std::string_view sjis, std::string_view host) {
  sjis_ += sjis;
  host_ += host;
  ends_.push_back(End{sjis_.size(), host_.size()});
  // The first flaw found is kept. A NUL matters because a path handed to the system ends at it.
  if (sjis.find('\0') != std::string_view::npos && flaw_ == Flaw::kNone) flaw_ = Flaw::kNul;
}

std::optional<FileName> FileName::FromTyped(std::string_view utf8) {
  FileName name;
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Character character = Utf8CharacterAt(utf8, i);
    if (!character.well_formed) return std::nullopt;
    const std::string_view typed = utf8.substr(i, character.length);
    i += character.length;
    const std::optional<std::string> sjis = Utf8ToSjis(typed);
    // Converting one character at a time pairs its bytes in both spellings; an empty result would
    // leave a character with no Shift-JIS bytes.
    if (!sjis || sjis->empty()) return std::nullopt;
    // Only the host side changes: a typed backslash stays 0x5C in Shift-JIS. A yen sign also gets
    // 0x5C there but keeps its own UTF-8 bytes on the host side.
    name.Add(*sjis, typed == "\\" ? "/" : typed);
  }
  return name;
}

FileName FileName::FromSjis(std::string_view sjis) {
  FileName name;
  for (size_t i = 0; i < sjis.size();) {
    const size_t length = SjisCharLength(sjis, i);
    const std::string_view character = sjis.substr(i, length);
    i += length;
    // The comparison is with the whole character, so a double-byte character whose second byte is
    // 0x5C, such as 95 5C, isn't taken for a separator.
    if (character == "\\") {
      name.Add(character, "/");
      continue;
    }
    const std::string utf8 = SjisToUtf8(character);
    // No Shift-JIS character becomes U+FFFD, so it marks bytes without a
    // mapping; such a name would name some other file.
    if (utf8 == kReplacement && name.flaw_ == Flaw::kNone) name.flaw_ = Flaw::kNoCharacter;
    name.Add(character, utf8);
  }
  return name;
}

FileName FileName::LeftOut(std::string_view sjis) {
  FileName name = FromSjis(sjis);
  // This replaces any flaw FromSjis recorded, so Unusable names the omission as the reason.
  name.flaw_ = Flaw::kLeftOut;
  return name;
}

const char* FileName::Unusable() const {
  switch (flaw_) {
    case Flaw::kNone:
      return nullptr;
    case Flaw::kLeftOut:
      return "characters without a Shift-JIS form were left out of the name";
    case Flaw::kNul:
      return "the name holds a NUL byte";
    case Flaw::kNoCharacter:
      return "a byte of the name is no Shift-JIS character";
  }
  return nullptr;
}

// The view points into host_ and lasts only until the name changes; index must be below
// ends_.size().
std::string_view FileName::HostCharacter(size_t index) const {
  const size_t begin = index == 0 ? 0 : ends_[index - 1].host;
  return std::string_view(host_).substr(begin, ends_[index].host - begin);
}

// The host spelling decides, because 0x5C in the Shift-JIS text may also be a yen sign. For
// "A\B.GRA" the host has "A/B.GRA" and the result is 2; without a separator it is 0, and after a
// trailing one it is the full length.
size_t FileName::OwnNameStart() const {
  size_t start = 0;
  for (size_t i = 0; i < ends_.size(); ++i) {
    if (HostCharacter(i) == "/") start = ends_[i].sjis;
  }
  return start;
}

FileName FileName::Slice(size_t begin, size_t end) const {
  FileName part;
  // The flaw goes along even when the character that caused it lies outside the slice, so no part
  // of an unusable name becomes usable.
  part.flaw_ = flaw_;
  size_t sjis_begin = 0;
  for (size_t i = 0; i < ends_.size(); ++i) {
    const size_t sjis_end = ends_[i].sjis;
    // A character that straddles a bound is left out whole: with a double-byte character at bytes
    // 2 to 4, Prefix(3) ends at byte 2.
    if (sjis_begin >= begin && sjis_end <= end) {
      part.Add(std::string_view(sjis_).substr(sjis_begin, sjis_end - sjis_begin), HostCharacter(i));
    }
    sjis_begin = sjis_end;
  }
  return part;
}

FileName FileName::WithLetterCase(std::string_view found_host) const {
  // Changing the case of ASCII letters keeps every byte length, so past this check the offsets in
  // ends_ also fit found_host.
  if (!EqualIgnoringAsciiCase(found_host, host_)) return *this;
  FileName found;
  found.flaw_ = flaw_;
  size_t sjis_begin = 0;
  size_t host_begin = 0;
  for (size_t i = 0; i < ends_.size(); ++i) {
    std::string sjis = sjis_.substr(sjis_begin, ends_[i].sjis - sjis_begin);
    const std::string_view host = found_host.substr(host_begin, ends_[i].host - host_begin);
    // An ASCII letter is the same byte in both spellings.
    if (host.size() == 1 && sjis.size() == 1 && AsciiLower(sjis[0]) == AsciiLower(host[0])) {
      sjis = std::string(host);
    }
    found.Add(sjis, host);
    sjis_begin = ends_[i].sjis;
    host_begin = ends_[i].host;
  }
  return found;
}

FileName& FileName::operator+=(const FileName& more) {
  // The left name's flaw wins; a flaw in either part makes the joined name unusable.
  if (flaw_ == Flaw::kNone) flaw_ = more.flaw_;
  for (size_t i = 0; i < more.ends_.size(); ++i) {
    const size_t begin = i == 0 ? 0 : more.ends_[i - 1].sjis;
    // Adding character by character recomputes the end offsets for the joined strings: "AB" plus
    // ".GRA" gets ends 3 to 6 for the added part.
    Add(std::string_view(more.sjis_).substr(begin, more.ends_[i].sjis - begin),
        more.HostCharacter(i));
  }
  return *this;
}

}  // namespace morva
