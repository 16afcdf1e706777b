// Token splitting of a plot-file line. Tokens are assigned in place, so a
// line of ordinary length allocates nothing once the table has warmed up.
#include "split_plot_line.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "text/error.h"
#include "text/text_rules.h"

namespace morva {

namespace {

bool IsTextRecordKind(const std::string& token) { return token.size() == 1 && token[0] == 'K'; }

// The first space at or after `start`, or npos, noting whether a "." byte
// comes before it. Eight bytes at a time: a word is flagged at its bytes
// below "/" (space, ".", signs and control bytes; never a digit or a
// letter), and the lowest flag is always a true one, so it is looked at and
// the search goes on after it.
size_t FindSpace(std::string_view line, size_t start, bool& has_point) {
  constexpr uint64_t kAboveDot = 0x2F2F2F2F2F2F2F2Fu;
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  const char* data = line.data();
  const size_t size = line.size();
  has_point = false;
  size_t i = start;
  while (i + 8 <= size) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    const uint64_t flagged = (word - kAboveDot) & ~word & kHighBits;
    if (flagged == 0) {
      i += 8;
      continue;
    }
    i += static_cast<size_t>(std::countr_zero(flagged)) / 8;
    if (data[i] == ' ') return i;
    if (data[i] == '.') has_point = true;
    ++i;
  }
  for (; i < size; ++i) {
    if (data[i] == ' ') return i;
    if (data[i] == '.') has_point = true;
  }
  return std::string_view::npos;
}

// Overwrites token with the bytes, reusing its storage (append copies
// without the overlap checks of assign).
void SetToken(std::string& token, std::string_view bytes) {
  token.clear();
  token.append(bytes);
}

}  // namespace

void SplitPlotLine(ProgramState& state, std::string_view line) {
  std::vector<std::string>& tokens = state.Carried.RecordTokens;
  size_t start = 0;
  for (int k = 0;; ++k) {
    if (k >= kRecordTokenSlots) RaiseError(kIndexOutOfRange, "SplitPlotLine");
    std::string& token = tokens[static_cast<size_t>(k)];
    bool has_point = false;
    const size_t space = FindSpace(line, start, has_point);
    if (space == std::string_view::npos) {
      // The last token is taken as it stands, decimals and all.
      SetToken(token, line.substr(start));
      state.Carried.LastTokenIndex = static_cast<int16_t>(k);
      return;
    }
    SetToken(token, line.substr(start, space - start));
    // Token 0 is looked at as it stands now, so "K.5" is cut to "K" first
    // and the tokens after it then keep their decimals. The byte test only
    // spares the character-aware search on tokens without any ".".
    if (has_point && !IsTextRecordKind(tokens[0]) && FindInText(1, token, ".") > 0) {
      token = TextBefore(token, ".");
    }
    start = space + 1;
  }
}

}  // namespace morva
