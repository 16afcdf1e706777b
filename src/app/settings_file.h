// The settings file MORVA.INI in the folder that MORVAPATH names (else in
// the user's configuration folder, else the root folder): its values are
// laid over the defaults of SettingsTable entries 3 to 10 and of the pen
// widths, once at start.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "state/program_state.h"

namespace morva {

// MORVAPATH's value followed directly by "\MORVA.INI", joined as they are
// (a "\" separates folders, as any typed "\"); nullopt when the value can
// name no file: a character without a Shift-JIS form, or no UTF-8 text.
std::optional<FileName> SettingsFileName(Environment& environment);
// Without MORVAPATH (or with it empty) the user's own settings file,
// MORVA.INI in $XDG_CONFIG_HOME/morva/ (~/.config/morva/ when that is not
// set or not absolute), when a file of that name is there (morva.ini too);
// nullopt when there is none.
std::optional<FileName> UserSettingsFile(FileSystem& files, Environment& environment);
// The settings file that is read: MORVAPATH's, else the user's, else
// "\MORVA.INI"; nullopt for a MORVAPATH that can name no file.
std::optional<FileName> FindSettingsFile(FileSystem& files, Environment& environment);
// The message for such a MORVAPATH, its value shown with control
// characters visible (UTF-8).
std::string UnusableSettingsPathMessage(Environment& environment);

// The most of the file that is read. Its seventeen lines take some hundred
// bytes (the shipped one 416); values that do not end within 64 KiB are no
// settings file, and the limit keeps a file that never ends from being read
// to its end.
inline constexpr size_t kSettingsFileReadLimit = 64 * 1024;

// Reads as much of the file as it can; a missing file, one that cannot be
// opened or read, or a file that ends early leaves the values not yet read
// at their defaults, and is no error, as does a MORVAPATH that names no
// file (the callers refuse it first). Returns empty text, or the message
// (UTF-8) when the file is refused: one that is no regular file (a
// named pipe, a device, a folder: a pipe's reads could wait without end) or
// whose values do not end within kSettingsFileReadLimit. Shows nothing and
// leaves no file open.
std::string LoadSettingsFile(ProgramState& state, FileSystem& files, Environment& environment);

// Whether LoadSettingsFile would refuse the file: its message, else empty
// text. The dialogue asks before it takes the terminal.
std::string CheckSettingsFile(FileSystem& files, Environment& environment);

}  // namespace morva
