// Line 1 and line 10 are headings; lines 2 to 9 give entries 3 to 10 and
// lines 11 to 17 the pen widths, each as "value, comment". The values are
// taken as they are: the dialogue tests them when they are answered.
#include "settings_file.h"

#include <memory>

#include "platform/text_item_reader.h"
#include "text/error.h"

namespace morva {

void LoadSettingsFile(ProgramState& state, FileSystem& files, Environment& environment) {
  // Joined as they are: no separator added or removed.
  state.SettingsFile = environment.Get("MORVAPATH") + "\\MORVA.INI";
  try {
    std::unique_ptr<ByteReader> file = files.OpenForReading(state.SettingsFile);
    TextItemReader reader(*file);
    reader.ReadWholeLine();
    for (int entry = kColorMode; entry <= kLeftMargin; ++entry) {
      state.SettingsTable[entry] = reader.ReadItem();
      reader.ReadItem();  // the comment
    }
    reader.ReadWholeLine();
    for (int pen = 1; pen <= 7; ++pen) {
      state.PenWidthTable[pen] = reader.ReadItem();
      reader.ReadItem();
    }
  } catch (const MorvaError&) {
    // The reading ends here: what was read stays, the rest keeps its
    // default, and the file is already closed.
  }
}

}  // namespace morva
