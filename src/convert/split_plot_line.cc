// Token splitting of a plot-file line. Tokens are assigned in place, so a
// line of ordinary length allocates nothing once the table has warmed up.
#include "convert/split_plot_line.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "convert/record_context.h"
#include "convert/record_kinds.h"
#include "text/error.h"
#include "text/text_rules.h"

namespace morva {

namespace {

bool IsTextRecordKind(std::string_view token) {
  const RecordKindEntry* kind = FindRecordKind(token);
  return kind != nullptr && kind->text_record;
}

// The first space at or after `start`, or npos, noting whether a "." byte
// comes before it. Eight bytes at a time: a word is flagged at its bytes
// below "/" (space, ".", signs and control bytes; never a digit or a
// letter), and the lowest flag is always a true one, so it is looked at and
// the search goes on after it.
// Inlined: it runs once a token, and a call costs as much as its work.
[[gnu::always_inline]] inline size_t FindSpace(std::string_view line, size_t start,
                                               bool& has_point) {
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

// Sets a token to bytes of the line: a view, or a copy into the token's
// own storage. Most tokens are numbers of a few digits, about as long as
// the one before in their slot.
[[gnu::always_inline]] inline void SetToken(std::string_view& token, std::string_view bytes) {
  token = bytes;
}
[[gnu::always_inline]] inline void SetToken(std::string& token, std::string_view bytes) {
  const size_t size = bytes.size();
  if (size <= 16) {
    token.resize(size);
    CopyFewBytes(token.data(), bytes.data(), size);
    return;
  }
  token.clear();
  token.append(bytes);
}

// Cuts a token to its first `size` bytes.
void CutToken(std::string_view& token, size_t size) { token = token.substr(0, size); }
void CutToken(std::string& token, size_t size) { token.resize(size); }

// The split with or without the places of tokens too long to hold: until
// such a token comes, no place is looked at, so the split of ordinary
// lines pays nothing for them. Into views of the line or into copies.
template <bool kPlaced, typename Token>
void Split(ProgramState& state, std::span<Token> tokens, std::string_view line,
           std::span<const LongToken> long_tokens) {
  const LongToken* next_long = long_tokens.data();
  const LongToken* const long_end = next_long + long_tokens.size();
  size_t start = 0;
  for (int k = 0;; ++k) {
    if (k >= kRecordTokenSlots) RaiseError(kIndexOutOfRange, "SplitPlotLine");
    Token& token = tokens[static_cast<size_t>(k)];
    LongTokenPlace* place = nullptr;
    if constexpr (kPlaced) {
      place = &state.Carried.RecordTokenPlaces.At(static_cast<size_t>(k));
      if (next_long != long_end && next_long->index == k) {
        *place = (next_long++)->place;
      } else if (place->length != 0) {
        *place = LongTokenPlace();
      }
    }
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
    // and the tokens after it then keep their decimals. The byte test (and
    // the place) only spare the kind test and the character-aware search on
    // tokens without any ".".
    bool long_one = false;
    if constexpr (kPlaced) long_one = place->length != 0;
    if ((has_point || long_one) && !IsTextRecordKind(tokens[0])) {
      if (has_point && FindInText(1, token, ".") > 0) {
        CutToken(token, TextBefore(token, ".").size());
        if constexpr (kPlaced) *place = LongTokenPlace();
      } else if constexpr (kPlaced) {
        if (place->length != 0 && place->point_length != LongTokenPlace::kNoPoint) {
          // The "." lies past the bytes held: the token ends before it.
          place->length = place->point_length;
          place->end = place->point_offset;
          place->point_length = LongTokenPlace::kNoPoint;
          if (place->length <= token.size()) {
            CutToken(token, place->length);
            *place = LongTokenPlace();
          }
        }
      }
    }
    start = space + 1;
  }
}

}  // namespace

template <typename Token>
void SplitInto(ProgramState& state, std::span<Token> tokens, std::string_view line,
               std::span<const LongToken> long_tokens) {
  if (long_tokens.empty() && state.Carried.RecordTokenPlaces.empty()) {
    Split<false>(state, tokens, line, long_tokens);
  } else {
    Split<true>(state, tokens, line, long_tokens);
  }
}

void SplitPlotLine(ProgramState& state, std::span<std::string_view> views, std::string_view line,
                   std::span<const LongToken> long_tokens) {
  SplitInto(state, views, line, long_tokens);
}

void SplitPlotLine(ProgramState& state, std::string_view line,
                   std::span<const LongToken> long_tokens) {
  SplitInto(state, std::span<std::string>(state.Carried.RecordTokens), line, long_tokens);
}

}  // namespace morva
