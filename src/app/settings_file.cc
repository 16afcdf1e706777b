// Line 1 and line 10 are headings; lines 2 to 9 give entries 3 to 10 and
// lines 11 to 17 the pen widths, each as "value, comment". The values are
// taken as they are: the dialogue tests them when they are answered.
#include "app/settings_file.h"

#include <memory>

#include "app/batch_messages.h"
#include "platform/text_item_reader.h"
#include "text/error.h"
#include "text/visible_text.h"

namespace morva {

namespace {

constexpr const char* kSettingsPathVariable = "MORVAPATH";

}  // namespace

std::optional<FileName> SettingsFileName(Environment& environment) {
  std::optional<FileName> folder = FileName::FromTyped(environment.GetHost(kSettingsPathVariable));
  if (!folder) return std::nullopt;
  // Joined as they are: no separator added or removed.
  return *folder + "\\MORVA.INI";
}

std::optional<FileName> UserSettingsFile(FileSystem& files, Environment& environment) {
  std::string folder = environment.GetHost("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask.
  if (folder.empty() || folder.front() != '/') {
    const std::string home = environment.GetHost("HOME");
    if (home.empty()) return std::nullopt;
    folder = home + "/.config";
  }
  // A "\" would be taken for a folder separator, so such a folder (or one
  // whose name has no Shift-JIS form) is not looked in.
  if (folder.find('\\') != std::string::npos) return std::nullopt;
  std::optional<FileName> name = FileName::FromTyped(folder + "/morva/MORVA.INI");
  if (!name) return std::nullopt;
  try {
    if (files.Identify(*name).kind == FileKind::kMissing) return std::nullopt;
  } catch (const MorvaError&) {
    return std::nullopt;
  }
  return name;
}

std::optional<FileName> FindSettingsFile(FileSystem& files, Environment& environment) {
  if (environment.GetHost(kSettingsPathVariable).empty()) {
    if (std::optional<FileName> user = UserSettingsFile(files, environment)) return user;
  }
  return SettingsFileName(environment);
}

std::string UnusableSettingsPathMessage(Environment& environment) {
  return std::string(kSettingsPathVariable) + "='" +
         VisibleUtf8(environment.GetHost(kSettingsPathVariable)) +
         "' names no folder: it is no UTF-8 text or holds a character without a Shift-JIS "
         "form";
}

std::string LoadSettingsFile(ProgramState& state, FileSystem& files, Environment& environment) {
  std::optional<FileName> name = FindSettingsFile(files, environment);
  if (!name) return "";
  state.SettingsFile = *name;
  const std::string named = "the settings file " + Quoted(state.SettingsFile);
  try {
    std::unique_ptr<ByteReader> file = files.OpenRegularFileForReading(state.SettingsFile);
    if (file == nullptr) return named + " is no regular file (a folder, pipe, socket or device)";
    TextItemReader reader(*file, kSettingsFileReadLimit);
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
  } catch (const MorvaError& error) {
    if (error.number() == kOutOfTextSpace) {
      return named + " is no settings file: its seventeen lines do not end within " +
             std::to_string(kSettingsFileReadLimit / 1024) + " KiB";
    }
    // The reading ends here: what was read stays, the rest keeps its
    // default, and the file is already closed.
  }
  return "";
}

std::string CheckSettingsFile(FileSystem& files, Environment& environment) {
  ProgramState scratch;
  return LoadSettingsFile(scratch, files, environment);
}

}  // namespace morva
