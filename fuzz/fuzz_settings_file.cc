// Feeds arbitrary bytes to LoadSettingsFile as MORVA.INI: it must neither
// crash nor raise, must leave no file open, and must touch only entries 3
// to 10 and the pen widths of pens 1 to 7.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "app/settings_file.h"
#include "fakes/memory_file_system.h"
#include "fuzz_target.h"
#include "state/program_state.h"

namespace {

class FixedEnvironment final : public morva::Environment {
 public:
  std::string GetHost(std::string_view name) override {
    return name == "MORVAPATH" ? "A:\\MORVA" : "";
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  morva::ProgramState state;
  morva::LoadPromptTextsAndDefaults(state);
  const morva::ProgramState before = state;
  morva::MemoryFileSystem files;
  files.files["A:/MORVA/MORVA.INI"] = std::string(reinterpret_cast<const char*>(data), size);
  FixedEnvironment environment;

  morva::LoadSettingsFile(state, files, environment);

  if (files.open_files != 0) std::abort();
  if (state.SettingsTable[1] != before.SettingsTable[1] ||
      state.SettingsTable[2] != before.SettingsTable[2]) {
    std::abort();
  }
  if (state.PenScreenColor != before.PenScreenColor) std::abort();
  for (int pen : {0, 8, 9, 10}) {
    if (state.PenWidthTable[pen] != before.PenWidthTable[pen]) std::abort();
  }
  return 0;
}
