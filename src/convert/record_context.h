// What every record translator works with: the program state, the GRA
// writer, the preview, and reused buffers for the lines being composed (so
// translating a record allocates nothing), plus the small helpers they share
// for token access and for the numbers handed to the preview.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "convert/gra_writer.h"
#include "platform/drawing.h"
#include "state/program_state.h"
#include "text/error.h"

namespace morva {

struct RecordContext {
  ProgramState& state;
  GraWriter& gra;
  Drawing& drawing;
  std::string line{};       // the command line being composed
  std::string attribute{};  // the attribute line being composed
  // PreviewLinePattern as a dot pattern, kept beside the text it was read
  // from so it is read again only when the text changes.
  std::string pattern_of{};
  uint16_t pattern = 0;
  // The line-kind and pen tokens of the last SetPenAttributes call of this
  // run: the same two again change nothing and write nothing.
  bool pen_tokens_known = false;
  int16_t pen = 0;            // the pen number of the last call
  std::string color_field{};  // its colour as the attribute line has it, with the comma
  std::string last_kind_token{};
  std::string last_pen_token{};
  // What the run knows of the state carried in from before it. A run over
  // a piece of the plot file (see chunked_conversion.h) starts knowing no
  // token and no line type; reading one it does not know raises
  // UnknownCarriedState. A whole run knows everything.
  int known_tokens = kRecordTokenSlots - 1;  // entries 0..known_tokens
  bool line_type_known = true;
  // The plot file, read back for a token too long to hold that a record
  // copies into its line; the places in context.line where such tokens go.
  ByteReader* plot_file = nullptr;
  std::vector<PlotFileInsertion> insertions{};
  // The tokens as Token() hands them out: views into the line in hand,
  // into earlier lines that stay where they are (a piece read in place),
  // or into RecordTokens, which gets the bytes of the others copied when
  // their lines go (KeepTokens). Empty until the first line: then Token()
  // reads RecordTokens.
  std::vector<std::string_view> tokens{};
  int tokens_elsewhere = -1;  // entries above this view RecordTokens
  // False on a worker's piece: a line that copies such a token raises
  // UnknownCarriedState, so it is written by the run in order, straight
  // into the GRA file, and a piece's output stays small.
  bool copies_long_tokens = true;
};

// Raised when a run over a piece of the plot file would read state that
// lines before the piece left; that piece is then translated again in order.
struct UnknownCarriedState {};

// RecordTokens[index]; an index outside 0..2000 is error 9 of `routine`.
// Translators read the tokens only through here (or TokenPlace after it):
// a run over a piece knows only the entries its own lines set, and an
// entry it does not know sends the piece back to be translated in order.
// Inline: it runs for every token a record reads.
inline std::string_view Token(const RecordContext& context, int index, std::string_view routine) {
  if (index < 0 || index >= kRecordTokenSlots) RaiseError(kIndexOutOfRange, routine);
  if (index > context.known_tokens) throw UnknownCarriedState{};
  if (context.tokens.empty()) return context.state.Carried.RecordTokens[static_cast<size_t>(index)];
  return context.tokens[static_cast<size_t>(index)];
}

// Sets context.tokens to view RecordTokens, unless they are set already.
void BindTokens(RecordContext& context);

// Copies into RecordTokens the bytes of the tokens that view anything
// else, and lets them view their copies: before the lines they view go,
// and before RecordTokens is read as the state a run leaves.
void KeepTokens(RecordContext& context);

// Where RecordTokens[index] lies in the plot file when it is too long to
// hold (the index checked by Token first).
inline const LongTokenPlace& TokenPlace(const RecordContext& context, int index) {
  return context.state.Carried.RecordTokenPlaces[static_cast<size_t>(index)];
}

// Appends a copied token's text to context.line: the token, or for one too
// long to hold the bytes of `place` from the plot file, inserted as the
// line is written.
void AppendTokenText(RecordContext& context, std::string_view token, const LongTokenPlace& place);

// Writes context.line to the GRA file; `readable` when the composer wrote
// only fixed texts and whole numbers, so Ngraph's reading need not be
// checked (GraWriter::WriteReadableLine).
inline void WriteComposedLine(RecordContext& context, bool readable) {
  if (!context.insertions.empty()) {
    context.gra.WriteLineWithInsertions(context.line, context.insertions, *context.plot_file);
    context.insertions.clear();
  } else if (readable) {
    context.gra.WriteReadableLine(context.line);
  } else {
    context.gra.WriteLine(context.line);
  }
}

// Copies at most 16 bytes with moves of fixed size, which the compiler writes
// out in place: a call to memcpy costs more than such a copy.
[[gnu::always_inline]] inline void CopyFewBytes(char* to, const char* from, size_t size) {
  if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else {
    for (size_t i = 0; i < size; ++i) to[i] = from[i];
  }
}

// Writes the line made of `parts` (texts) as WriteComposedLine writes
// context.line composed of them: when `readable`, straight into the GRA
// file's buffer, without composing it first. A template, so the parts of
// each line are copied by code of their own count.
template <typename... Parts>
inline void WriteLineOfParts(RecordContext& context, bool readable, const Parts&... texts) {
  const std::string_view parts[] = {std::string_view(texts)...};
  if (!readable || !context.insertions.empty()) {
    context.line.clear();
    for (const std::string_view part : parts) context.line.append(part);
    WriteComposedLine(context, readable);
    return;
  }
  size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  char* out = context.gra.ReadableLineSpace(size);
  for (const std::string_view part : parts) {
    if (part.size() <= 16) {
      CopyFewBytes(out, part.data(), part.size());
    } else {
      std::memcpy(out, part.data(), part.size());
    }
    out += part.size();
  }
  context.gra.EndReadableLine(size);
}

// Whole numbers below this are written by the number-to-text rule with all
// their digits, in plain form.
constexpr int64_t kWholeFieldLimit = 1000000000000000;

// Appends the whole number and its comma.
void AppendWholeField(std::string& line, int64_t value);

// Appends the token's value plus `offset` as a whole field with its comma
// and returns the value the field text reads as, the number the preview
// uses. Clears `readable` when the field is not written as a whole number
// (a sum in exponent form, say), which Ngraph may not read.
double AppendOffsetField(std::string& line, std::string_view token, int16_t offset, bool& readable);

// The value of the field text that starts at byte `start` of `line`
// (reading stops at the field's comma).
double FieldValueAt(const std::string& line, size_t start);

// A preview argument in single precision; a value beyond its range is
// error 6 of `routine`.
inline float ToSingle(double value, std::string_view routine) {
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    RaiseError(kOverflow, routine);
  }
  return static_cast<float>(value);
}

// The 16-bit dot pattern that PreviewLinePattern holds ("&HFFFF" all bits,
// empty text none).
uint16_t PreviewPattern(RecordContext& context);

}  // namespace morva
