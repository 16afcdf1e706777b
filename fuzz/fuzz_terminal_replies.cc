// Fuzz target for the reading of the terminal's replies: any bytes, cut
// into pieces of a length the first byte chooses, must give the same typed
// keys and the same answer as all the bytes at once, and the typed keys are
// the bytes with the replies taken out, in their order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "terminal/terminal_replies.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsSubsequence(std::string_view part, std::string_view whole) {
  size_t at = 0;
  for (char c : whole) {
    if (at < part.size() && part[at] == c) ++at;
  }
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] % 16 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  morva::ReplyReader whole;
  std::string typed_whole;
  whole.Feed(bytes, typed_whole);
  whole.Finish(typed_whole);

  morva::ReplyReader pieces;
  std::string typed_pieces;
  for (size_t at = 0; at < bytes.size(); at += piece)
    pieces.Feed(bytes.substr(at, piece), typed_pieces);
  pieces.Finish(typed_pieces);

  Check(typed_whole == typed_pieces);
  Check(whole.Answer() == pieces.Answer());
  Check(IsSubsequence(typed_whole, bytes));
  const morva::CellPixels cell = morva::AnsweredCellSize(whole.Answer(), 80, 25);
  Check(cell.width >= 0 && cell.height >= 0);
  return 0;
}
