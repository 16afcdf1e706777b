// A file name in both of its spellings. Shift-JIS (CP932) is no round trip
// for every character a Linux user types: U+301C WAVE DASH and U+FF5E
// FULLWIDTH TILDE are both 0x8160, and U+00A5 YEN SIGN is 0x5C, the byte of
// "\". So a name keeps, character by character, its Shift-JIS bytes (what
// the program's rules see: dots, completions, the value column) beside its
// host bytes (what opens the file), from the edge where it enters; a name
// made from another is made on both at once. Nothing is ever spelled back
// from Shift-JIS by looking at other names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morva {

class FileName {
 public:
  FileName() = default;
  // A name the program spells itself, such as ".GRA" (Shift-JIS, by the
  // plain rule below).
  FileName(const char* sjis_literal) : FileName(FromSjis(sjis_literal)) {}

  // From text typed or found on the host (UTF-8): each character's
  // Shift-JIS form beside it, a typed "\" a folder separator ("/" on the
  // host) and a typed yen sign none. Nullopt when a character has no
  // Shift-JIS form or the text is no valid UTF-8.
  static std::optional<FileName> FromTyped(std::string_view utf8);
  // From Shift-JIS alone, the host spelling by the plain rule: a "\" that
  // is a character of its own (not the second byte of a double-byte one)
  // becomes "/", every other character its UTF-8.
  static FileName FromSjis(std::string_view sjis);
  // Typed text of which characters without a Shift-JIS form were left out:
  // its Shift-JIS text stands on the screen, but it names no file.
  static FileName LeftOut(std::string_view sjis);

  const std::string& Sjis() const { return sjis_; }
  const std::string& Host() const { return host_; }
  bool empty() const { return sjis_.empty() && host_.empty(); }
  // Why the name can open no file (its characters were left out, it holds
  // a NUL byte or a byte that is no Shift-JIS character), or null.
  const char* Unusable() const;

  // Where the file's own name begins, as a Shift-JIS byte offset: after the
  // last folder separator ("/", or "\" that stands for one).
  size_t OwnNameStart() const;
  // The characters whose Shift-JIS bytes lie within [begin, end).
  FileName Slice(size_t begin, size_t end) const;
  FileName Prefix(size_t end) const { return Slice(0, end); }
  // The same name with the ASCII letter case of `found_host`, a host path
  // that differs from Host() only in the case of ASCII letters (as the file
  // layer's letter-case fallback finds it); the name itself otherwise.
  FileName WithLetterCase(std::string_view found_host) const;

  FileName& operator+=(const FileName& more);
  friend FileName operator+(FileName name, const FileName& more) { return name += more; }
  bool operator==(const FileName& other) const = default;

 private:
  enum class Flaw : unsigned char { kNone, kLeftOut, kNul, kNoCharacter };
  // The end of one character in each spelling.
  struct End {
    size_t sjis = 0;
    size_t host = 0;
    bool operator==(const End&) const = default;
  };
  void Add(std::string_view sjis, std::string_view host);
  std::string_view HostCharacter(size_t index) const;

  std::string sjis_;
  std::string host_;
  std::vector<End> ends_;
  Flaw flaw_ = Flaw::kNone;
};

}  // namespace morva
