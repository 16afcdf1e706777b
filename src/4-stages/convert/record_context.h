// What every record translator works with: the program state, the GRA
// writer, the preview, and reused buffers for the lines being composed (so
// translating a record allocates nothing), plus the small helpers they share
// for token access and for the numbers handed to the preview.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gra_writer.h"
#include "platform/drawing.h"
#include "state/program_state.h"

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
};

// Raised when a run over a piece of the plot file would read state that
// lines before the piece left; that piece is then translated again in order.
struct UnknownCarriedState {};

// RecordTokens[index]; an index outside 0..2000 is error 9 of `routine`.
const std::string& Token(const RecordContext& context, int index, std::string_view routine);

// Writes context.line to the GRA file; `readable` when the composer wrote
// only fixed texts and whole numbers, so Ngraph's reading need not be
// checked (GraWriter::WriteReadableLine).
inline void WriteComposedLine(RecordContext& context, bool readable) {
  if (readable) {
    context.gra.WriteReadableLine(context.line);
  } else {
    context.gra.WriteLine(context.line);
  }
}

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
float ToSingle(double value, std::string_view routine);

// The 16-bit dot pattern that PreviewLinePattern holds ("&HFFFF" all bits,
// empty text none).
uint16_t PreviewPattern(RecordContext& context);

}  // namespace morva
