// The program-wide state: every setting, table, file name and derived value
// of a run, and the conversion's carried state, in one plain struct that the
// stages receive and change in place. Texts are Shift-JIS; table entries are
// used from index 1 (prompts, settings) or 0 to 10 (pens) as in the
// original program, so a pen number indexes the pen tables directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace morva {

constexpr int kPromptCount = 10;
constexpr int kPenSlots = 11;            // pens 0..10, of which 1..7 are filled
constexpr int kRecordTokenSlots = 2001;  // token indexes 0..2000

// Entries of SettingsTable by name.
enum SettingsEntry : int {
  kInputFileEntry = 1,
  kOutputFileEntry = 2,
  kColorMode = 3,
  kWidthMode = 4,
  kLineWidth = 5,
  kFontNumber = 6,
  kKanjiFace = 7,
  kFontStyle = 8,
  kTopMargin = 9,
  kLeftMargin = 10,
};

// What the conversion carries from line to line and from run to run: a
// short line leaves the tokens of longer lines before it in place, and the
// line type and attribute line hold until a record changes them. One value,
// so the threaded conversion takes, joins and compares it whole. A field
// added here must be placed by that join, and a run over a piece of the
// file may read it only once the piece's own lines have set it.
struct CarriedState {
  std::vector<std::string> RecordTokens = std::vector<std::string>(kRecordTokenSlots);
  int16_t LastTokenIndex = 0;
  std::string RecordKind;
  // Until a record names a known line kind the solid line applies: an
  // attribute line without its line type is one Ngraph refuses to read.
  std::string LineTypeField = "0,";
  std::string PreviewLinePattern = "&HFFFF";
  std::string LastAttributeLine;

  bool operator==(const CarriedState&) const = default;
};

struct ProgramState {
  std::array<std::string, kPromptCount + 1> PromptTexts;    // 1..10
  std::array<std::string, kPromptCount + 1> SettingsTable;  // 1..10
  std::array<std::string, kPenSlots> PenScreenColor;
  std::array<std::string, kPenSlots> PenWidthTable;
  std::string InputFile;
  std::string OutputFile;
  std::string BaseName;
  std::string FontNumberField;
  std::string KanjiFaceField;
  std::string FontStyleField;
  int16_t TopOffset = 0;
  int16_t LeftOffset = 0;
  int PromptNumber = 1;
  // Whether the conversion may empty an existing OutputFile: the user or
  // --force agreed, or an earlier run of this program made it. Otherwise
  // the GRA file is created new, never over a file made meanwhile.
  bool ReplaceOutputFile = false;
  // The other files of the run, which no GRA file may replace: the
  // settings file that was looked for and the preview picture, if any.
  std::string SettingsFile;
  std::string PreviewFile;
  // The GRA file as the conversion found it on the file system (another
  // letter case, "/" for "\\"): the name GRA2 is given.
  std::string WrittenFile;

  CarriedState Carried;
};

// Fills PromptTexts and sets SettingsTable, PenScreenColor and PenWidthTable
// to their defaults.
void LoadPromptTextsAndDefaults(ProgramState& state);

// The label of a pen on the start screen, such as " 黒 :" (Shift-JIS).
const std::string& PenLabel(int pen);

}  // namespace morva
