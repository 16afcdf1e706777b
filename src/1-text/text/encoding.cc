// Shift-JIS (CP932) <-> UTF-8 through glibc iconv. The machine's own frame
// characters 0x86A2..0x86BD have no CP932 mapping; they are the box-drawing
// characters U+2500..U+251B and are converted here by hand.
#include "encoding.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "text_rules.h"

namespace morva {
namespace {

// Converts text one character at a time, copying ASCII bytes straight through and handing other
// characters to an iconv descriptor. SjisToUtf8 picks out the frame range before iconv sees it and
// puts U+FFFD for what fails, so it reaches the end of its input. Utf8ToSjis gives up at the first
// character that fails, and Sjis turns that empty result into an exception.
constexpr unsigned kFrameFirst = 0x86A2;
constexpr unsigned kFrameLast = 0x86BD;
constexpr unsigned kBoxDrawingFirst = 0x2500;

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Iconv() { iconv_close(cd_); }
  // A copy would close the same descriptor a second time in its destructor.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts one character's bytes; false when it has no mapping.
  bool Convert(std::string_view in, std::string& out) {
    // The descriptor is reused for each character, so it goes back to its initial state first; a
    // failed conversion cannot then affect the next one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* in_ptr = const_cast<char*>(in.data());
    size_t in_left = in.size();
    char* out_ptr = buffer;
    size_t out_left = sizeof buffer;
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) return false;
    if (in_left != 0) return false;
    // Appended only after full success, so a false return leaves out as it was and the caller can
    // add a replacement.
    out.append(buffer, static_cast<size_t>(out_ptr - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // For example 0x2502 becomes E2 94 82.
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

// 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and bytes
// above 0xF4 would pass U+10FFFF. The bytes that follow are not looked at here.
size_t Utf8SequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

std::string SjisToUtf8(std::string_view sjis) {
  // One descriptor for each thread, because iconv keeps conversion state in it; it is opened on
  // the thread's first call and then kept.
  thread_local Iconv to_utf8("UTF-8", "CP932");
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  size_t i = 0;
  while (i < sjis.size()) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // A lead byte that ends the text is taken alone, so ch never reaches past the input.
    const size_t length = IsLeadByte(b) && i + 1 < sjis.size() ? 2 : 1;
    const std::string_view ch = sjis.substr(i, length);
    i += length;
    if (length == 2) {
      const unsigned code = (unsigned{b} << 8) | static_cast<unsigned char>(ch[1]);
      if (code >= kFrameFirst && code <= kFrameLast) {
        // For example 0x86A4 is 2 past the first frame code and gives U+2502.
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
    const size_t length = Utf8SequenceLength(b);
    // A sequence cut off by the end of the text fails here; wrong continuation bytes are left for
    // iconv to refuse.
    if (length == 0 || i + length > utf8.size()) return std::nullopt;
    const std::string_view ch = utf8.substr(i, length);
    i += length;
    if (!to_sjis.Convert(ch, out)) return std::nullopt;
  }
  return out;
}

std::string Sjis(std::string_view utf8_literal) {
  std::optional<std::string> sjis = Utf8ToSjis(utf8_literal);
  if (!sjis) throw std::logic_error("built-in text without a Shift-JIS form");
  return *sjis;
}

}  // namespace morva
