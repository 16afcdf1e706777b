// The input and output file checks. Each catches the errors of its own open
// (its error trap) and recovers on the screen's message row.
#include "file_checks.h"

#include <string>

#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

constexpr int kMessageRow = 22;
constexpr int kMessageColumn = 2;
constexpr int kMessageColor = 29;
constexpr int kMissingBlankColor = 0;
constexpr int kQuestionBlankColor = 1;
constexpr int kMissingMessageColumns = 52;
constexpr int kQuestionColumns = 56;

// What the name resolves to; a name the file system refuses resolves to
// nothing, as a file that does not exist.
FileIdentity IdentityOf(FileSystem& files, const std::string& name) {
  try {
    return files.Identify(name);
  } catch (const MorvaError&) {
    return FileIdentity{};
  }
}

// Whether a name that resolved to `identity` and `other` reach one
// existing file, or would make one; a refused name reaches none.
bool Reaches(const FileIdentity& identity, const FileIdentity& other) {
  return (identity.kind != FileKind::kMissing || !identity.name.empty()) &&
         SameFile(identity, other);
}

bool Reaches(FileSystem& files, const FileIdentity& identity, const std::string& other) {
  return !other.empty() && Reaches(identity, IdentityOf(files, other));
}

// Only a regular file is a plot file: a pipe would lose what a check read
// of it, and a device such as /dev/zero never ends. The preview picture,
// written after each run, is no plot file either.
bool IsPlotFile(const ProgramState& state, FileSystem& files) {
  // Every failure of the open counts as "cannot be opened".
  if (OpenForReadingError(files, state.InputFile).has_value()) return false;
  const FileIdentity input = IdentityOf(files, state.InputFile);
  return input.kind == FileKind::kRegular && !Reaches(files, input, state.PreviewFile);
}

void ShowMessage(Console& console, const std::string& message) {
  console.MoveCursor(kMessageRow, kMessageColumn);
  console.SetTextColor(kMessageColor);
  console.PrintLine(message);
}

void WipeMessage(Console& console, int color, int columns) {
  console.MoveCursor(kMessageRow, kMessageColumn);
  console.SetTextColor(color);
  console.PrintLine(std::string(static_cast<size_t>(columns), ' '));
}

}  // namespace

InputFileCheck CheckInputFile(ProgramState& state, Console& console, FileSystem& files) {
  if (IsPlotFile(state, files)) return InputFileCheck::kPresent;

  static const std::string missing = Sjis(" ファイルが存在しません！[RETURN]ｷｰを押してください ");
  ShowMessage(console, missing);
  state.InputFile.clear();
  console.WaitKey();
  WipeMessage(console, kMissingBlankColor, kMissingMessageColumns);
  return InputFileCheck::kMissing;
}

bool NamesAFileOfTheRun(const ProgramState& state, FileSystem& files) {
  if (state.OutputFile.empty()) return false;
  const FileIdentity output = IdentityOf(files, state.OutputFile);
  if (Reaches(files, output, state.InputFile) || Reaches(files, output, state.PreviewFile))
    return true;
  if (state.SettingsFile.empty()) return false;
  // The settings file counts only where there is one to lose.
  const FileIdentity settings = IdentityOf(files, state.SettingsFile);
  return settings.kind != FileKind::kMissing && Reaches(output, settings);
}

OverwriteAnswer ConfirmOverwrite(ProgramState& state, Console& console, FileSystem& files) {
  state.ReplaceOutputFile = false;
  if (OpenForReadingError(files, state.OutputFile).has_value()) return OverwriteAnswer::kGoOn;

  static const std::string question =
      Sjis(" 同一ファイルが存在していますよろしいですか？ [Y or N]  ");
  for (;;) {
    ShowMessage(console, question);
    const std::string key = console.WaitKey();
    WipeMessage(console, kQuestionBlankColor, kQuestionColumns);
    if (key == "N" || key == "n") return OverwriteAnswer::kAskAgain;
    if (key == "Y" || key == "y") {
      state.ReplaceOutputFile = true;
      return OverwriteAnswer::kGoOn;
    }
  }
}

}  // namespace morva
