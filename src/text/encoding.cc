// Shift-JIS (CP932) <-> UTF-8 through glibc iconv. The machine's own frame
// characters 0x86A2..0x86BD have no CP932 mapping; they are the box-drawing
// characters U+2500..U+251B and are converted here by hand.
#include "text/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "text/text_rules.h"

namespace morva {
namespace {

constexpr unsigned kFrameFirst = 0x86A2;
constexpr unsigned kFrameLast = 0x86BD;
constexpr unsigned kBoxDrawingFirst = 0x2500;

class Iconv {
 public:
  // iconv_open reports failure as an all-ones descriptor, not as null. Throwing from the
  // constructor means the destructor never runs for such an object, so iconv_close only sees a
  // descriptor that was opened.
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Iconv() { iconv_close(cd_); }
  // A copy would share the descriptor, and both destructors would close it.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts one character's bytes; false when it has no mapping.
  bool Convert(std::string_view in, std::string& out) {
    // With null arguments iconv converts nothing and returns the descriptor to its initial state,
    // so a call that failed midway can't affect the next character.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // The bytes go to a local buffer first, so a failed conversion leaves out untouched and
    // callers can append a replacement or give up. One character needs far less than 16 bytes.
    char buffer[16];
    // iconv takes a non-const pointer to its input but doesn't write through it.
    char* in_ptr = const_cast<char*>(in.data());
    size_t in_left = in.size();
    char* out_ptr = buffer;
    size_t out_left = sizeof buffer;
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) return false;
    if (in_left != 0) return false;
    out.append(buffer, static_cast<size_t>(out_ptr - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

// The payload is cut into groups of six bits from the low end, and the lead byte takes what
// remains. For 0x2500 the groups are 0x2, 0x14 and 0x00, giving E2 94 80. The code isn't checked
// for being a valid code point.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

Utf8Character Utf8CharacterAt(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return Utf8Character{1, lead, true, false};
  // The well-formed sequences: the second byte's range narrows after E0
  // (no overlong form), ED (no surrogate), F0 (no overlong form) and F4
  // (nothing past U+10FFFF); every other continuation byte is 80..BF.
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 could only start overlong forms and F5 to FF nothing valid, so they fall through
  // with the stray continuation bytes to the one-byte malformed result.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return Utf8Character{1, 0xFFFD, false, false};
  }
  // The mask strips the length marker from the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four.
  char32_t code = lead & (0x7Fu >> length);
  for (size_t k = 1; k < length; ++k) {
    // All bytes so far fit, so the text may just be incomplete: E3 81 at the end gives length 2
    // and cut_short.
    if (at + k == text.size()) return Utf8Character{k, 0xFFFD, false, true};
    const auto next = static_cast<unsigned char>(text[at + k]);
    // The offending byte isn't counted in the length, so the next call starts on it: ED A0 gives
    // length 1, and A0 is then judged by itself.
    if (next < low || next > high) return Utf8Character{k, 0xFFFD, false, false};
    // Only the second byte has a narrowed range; the later ones get the full one back.
    low = 0x80;
    high = 0xBF;
    code = (code << 6) | (next & 0x3Fu);
  }
  return Utf8Character{length, code, true, false};
}

std::string SjisToUtf8(std::string_view sjis) {
  // A descriptor carries conversion state, so each thread has its own, opened at its first call
  // and reused afterwards.
  thread_local Iconv to_utf8("UTF-8", "CP932");
  std::string out;
  // This fits double-byte text, where two bytes usually become three; half-width katakana go from
  // one byte to three and make the string grow.
  out.reserve(sjis.size() * 3 / 2);
  size_t i = 0;
  while (i < sjis.size()) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    // ASCII is copied without iconv, so 0x5C stays a backslash here and in Utf8ToSjis.
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const size_t length = SjisCharLength(sjis, i);
    const std::string_view ch = sjis.substr(i, length);
    i += length;
    if (length == 2) {
      // The bytes 86 A4 form 0x86A4, two past the first frame character, and become U+2502.
      const unsigned code = (unsigned{b} << 8) | static_cast<unsigned char>(ch[1]);
      if (code >= kFrameFirst && code <= kFrameLast) {
        AppendUtf8(out, kBoxDrawingFirst + (code - kFrameFirst));
        continue;
      }
    }
    if (!to_utf8.Convert(ch, out)) AppendUtf8(out, 0xFFFD);
  }
  return out;
}

std::optional<std::string> Utf8ToSjis(std::string_view utf8) {
  thread_local Iconv to_sjis("CP932", "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const Utf8Character character = Utf8CharacterAt(utf8, i);
    if (!character.well_formed) return std::nullopt;
    const std::string_view ch = utf8.substr(i, character.length);
    i += character.length;
    if (!to_sjis.Convert(ch, out)) return std::nullopt;
  }
  return out;
}

std::string Sjis(std::string_view utf8_literal) {
  std::optional<std::string> sjis = Utf8ToSjis(utf8_literal);
  // A failure here is a mistake in the program's own text, not in its input, hence a logic_error
  // and not a numbered MorvaError.
  if (!sjis) throw std::logic_error("built-in text without a Shift-JIS form");
  return *sjis;
}

}  // namespace morva
