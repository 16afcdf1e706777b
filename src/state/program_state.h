// The program-wide state: every setting, table, file name and derived value
// of a run, and the conversion's carried state, in one plain struct that the
// stages receive and change in place. Texts are Shift-JIS, file names
// FileName values in both spellings; table entries are
// used from index 1 (prompts, settings) or 0 to 10 (pens) as in the
// original program, so a pen number indexes the pen tables directly.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/numbered_table.h"
#include "text/file_name.h"

namespace morva {

constexpr int kPromptCount = 10;
constexpr int kPenSlots = 11;            // pens 0..10, of which 1..7 are filled
constexpr int kRecordTokenSlots = 2001;  // token indexes 0..2000

// Where in the plot file a token lies that is too long to be held whole:
// its RecordTokens entry then holds only its first bytes, which are all
// any number or comparison reads of it, and a record that copies the token
// into the GRA file reads it back from the file (dropping the NUL bytes in
// the stretch, as the reader did). Held whole: length 0.
struct LongTokenPlace {
  static constexpr uint64_t kNoPoint = UINT64_MAX;
  uint64_t begin = 0;   // file offset of its first byte
  uint64_t end = 0;     // file offset after its last byte
  uint64_t length = 0;  // its bytes, NUL bytes left out
  // Its first "." that is a character of its own, past the bytes held: the
  // token's bytes before it and the file offset where it stands.
  uint64_t point_length = kNoPoint;
  uint64_t point_offset = 0;
  bool operator==(const LongTokenPlace&) const = default;
};

// A LongTokenPlace beside each RecordTokens entry, the table made only when
// the first token too long to hold comes: until then every entry is held
// whole, and a line costs nothing more.
class LongTokenPlaces {
 public:
  bool empty() const { return places_.empty(); }
  const LongTokenPlace& operator[](size_t index) const {
    static const LongTokenPlace kHeldWhole;
    return index < places_.size() ? places_[index] : kHeldWhole;
  }
  LongTokenPlace& At(size_t index) {
    if (places_.empty()) places_.resize(kRecordTokenSlots);
    return places_[index];
  }
  // Keeps the entries before `size` (a piece keeps those its lines set).
  void KeepFirst(size_t size) {
    if (places_.size() > size) places_.resize(size);
    places_.shrink_to_fit();
  }
  // Equal when every entry is, a table not made yet holding none long.
  bool operator==(const LongTokenPlaces& other) const {
    for (size_t i = 0; i < std::max(places_.size(), other.places_.size()); ++i) {
      if (!((*this)[i] == other[i])) return false;
    }
    return true;
  }

 private:
  std::vector<LongTokenPlace> places_;
};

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
  // Beside each entry of RecordTokens, where a token too long to hold lies.
  LongTokenPlaces RecordTokenPlaces;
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
  NumberedTable<std::string, kPromptCount + 1> PromptTexts;    // 1..10
  NumberedTable<std::string, kPromptCount + 1> SettingsTable;  // 1..10
  NumberedTable<std::string, kPenSlots> PenScreenColor;
  NumberedTable<std::string, kPenSlots> PenWidthTable;
  FileName InputFile;
  FileName OutputFile;
  FileName BaseName;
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
  // Character lines with each backslash byte doubled for Ngraph's reading
  // (--ngraph-escapes); off, they are byte for byte the original's.
  bool NgraphEscapes = false;
  // The other files of the run, which no GRA file may replace: the
  // settings file that was looked for and the preview picture, if any.
  FileName SettingsFile;
  FileName PreviewFile;
  // The GRA file as the conversion found it on the file system (another
  // letter case): the name GRA2 is given.
  FileName WrittenFile;

  CarriedState Carried;
};

// Fills PromptTexts and sets SettingsTable, PenScreenColor and PenWidthTable
// to their defaults.
void LoadPromptTextsAndDefaults(ProgramState& state);

// The label of a pen on the start screen, such as " 黒 :" (Shift-JIS).
const std::string& PenLabel(int pen);

}  // namespace morva
