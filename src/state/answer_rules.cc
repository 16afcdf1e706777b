// The tests of the ten answers: file names completed with ".V5" and ".GRA",
// choices compared byte for byte, the line width normalised through the
// number rules, and the margins turned into whole 0.01 mm offsets.
#include "state/answer_rules.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

bool IsOneOf(const std::string& answer, std::initializer_list<const char*> choices) {
  for (const char* choice : choices) {
    if (answer == choice) return true;
  }
  return false;
}

// A field of a GRA command line: the answer followed by ",".
std::string Field(const std::string& answer) {
  std::string field = answer;
  field += ',';
  return field;
}

// The line width as the pen tables hold it: the answer's value written back
// as text without its leading blank, so 020 becomes 20. Tested on the value
// of that text; an answer the number rules cannot read is refused.
bool AcceptLineWidth(ProgramState& state) {
  try {
    const std::string normalised(
        TrimLeading(NumberToText(TextToNumber(state.SettingsTable[kLineWidth]))));
    const double value = TextToNumber(normalised);
    if (value < 1 || value > 1000) return false;
    for (int pen = 1; pen <= 7; ++pen) state.PenWidthTable[pen] = normalised;
    return true;
  } catch (const MorvaError&) {
    return false;
  }
}

// A margin in 0.1 mm as a whole offset in 0.01 mm, -30000 to 30000; nothing
// for an answer outside, however large, or one the number rules cannot read.
std::optional<int16_t> MarginOffset(const std::string& answer) {
  try {
    const double tenfold = TextToNumber(answer) * 10;
    // Refused before rounding, which would overflow 16 bits far outside.
    if (!(tenfold > -30001 && tenfold < 30001)) return std::nullopt;
    const int16_t offset = RoundToInteger(tenfold);
    if (offset < -30000 || offset > 30000) return std::nullopt;
    return offset;
  } catch (const MorvaError&) {
    return std::nullopt;
  }
}

}  // namespace

// The dots and the text before them are found in the Shift-JIS spelling;
// the name is cut and completed on both spellings at once.
void CompleteInputFileName(ProgramState& state) {
  const std::string& name = state.InputFile.Sjis();
  if (FindInText(1, name, ".") == 0) {
    state.BaseName = state.InputFile;
    state.InputFile += ".V5";
  } else {
    state.BaseName = state.InputFile.Prefix(TextBefore(name, ".").size());
  }
  state.SettingsTable[kInputFileEntry] = state.InputFile.Sjis();
}

bool CompleteOutputFileName(ProgramState& state) {
  if (state.OutputFile.empty()) state.OutputFile = state.BaseName;
  if (FindInText(1, state.OutputFile.Sjis(), ".") == 0) state.OutputFile += ".GRA";
  state.SettingsTable[kOutputFileEntry] = state.OutputFile.Sjis();
  return state.OutputFile != state.InputFile;
}

bool ApplyAnswer(ProgramState& state, int prompt, std::string_view answer) {
  if (prompt < kColorMode || prompt > kLeftMargin) return false;
  // An empty answer hands in the current value, even a refused one.
  std::string& entry = state.SettingsTable[prompt];
  if (!answer.empty()) entry = std::string(answer);

  switch (prompt) {
    case kColorMode:
      if (!IsOneOf(entry, {"0", "1"})) return false;
      if (entry == "0") {
        // Monochrome: every pen in colour 0, written and drawn.
        for (int pen = 1; pen <= 7; ++pen) state.PenScreenColor[pen] = entry;
      }
      return true;
    case kWidthMode:
      return IsOneOf(entry, {"0", "1"});
    case kLineWidth:
      return AcceptLineWidth(state);
    case kFontNumber:
      if (!IsOneOf(entry, {"0", "1", "4"})) return false;
      state.FontNumberField = Field(entry);
      return true;
    case kKanjiFace:
      if (!IsOneOf(entry, {"2", "3"})) return false;
      state.KanjiFaceField = Field(entry);
      return true;
    case kFontStyle:
      if (!IsOneOf(entry, {"0", "1", "2", "3"})) return false;
      state.FontStyleField = Field(entry);
      return true;
    case kTopMargin:
    case kLeftMargin: {
      const std::optional<int16_t> offset = MarginOffset(entry);
      if (!offset) return false;
      (prompt == kTopMargin ? state.TopOffset : state.LeftOffset) = *offset;
      return true;
    }
  }
  return false;
}

int NextPrompt(const ProgramState& state, int prompt) {
  if (prompt == kWidthMode)
    return state.SettingsTable[kWidthMode] == "1" ? kFontNumber : kLineWidth;
  if (prompt >= kInputFileEntry && prompt < kLeftMargin) return prompt + 1;
  return 0;
}

}  // namespace morva
