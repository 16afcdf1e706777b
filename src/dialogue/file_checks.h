// The two checks of the file names made during the dialogue: the plot file
// must open for reading, and an existing GRA file is overwritten only when
// the user agrees. Both open files only for reading and leave none open.
// Names are compared by the files they reach, so another letter case, "./"
// or a link never lets a GRA file replace a file of the run.
#pragma once

#include "platform/console.h"
#include "platform/file_system.h"
#include "state/program_state.h"

namespace morva {

enum class InputFileCheck { kPresent, kMissing };
enum class OverwriteAnswer { kGoOn, kAskAgain };

// Tries to open InputFile. When it cannot be read, is no regular file or is
// the preview picture, shows the missing-file
// message on row 22, waits for any key, wipes the message and empties
// InputFile (SettingsTable entry 1 keeps the refused name).
InputFileCheck CheckInputFile(ProgramState& state, Console& console, FileSystem& files);

// Whether OutputFile, by whatever spelling or link, is the plot file, the
// preview picture or an existing settings file: then prompt 2 is asked
// again, as for the plot file's own name.
bool NamesAFileOfTheRun(const ProgramState& state, FileSystem& files);

// When OutputFile exists, asks on row 22 until the user answers Y/y (go on)
// or N/n (ask prompt 2 again). A file that cannot be opened counts as absent.
// Sets ReplaceOutputFile: true only when the user agreed to replace a file.
OverwriteAnswer ConfirmOverwrite(ProgramState& state, Console& console, FileSystem& files);

}  // namespace morva
