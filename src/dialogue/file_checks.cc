// The input and output file checks. Each catches the errors of its own open
// (its error trap) and recovers on the screen's message row.
#include "dialogue/file_checks.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/run_file_list.h"
#include "platform/screen_color.h"
#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

constexpr int kMessageRow = 22;
constexpr int kMessageColumn = 2;
constexpr int kMessageColor = TextColor(ScreenColor::kMagenta, kReverseVideo + kBlinking);
constexpr int kMissingBlankColor = TextColor(ScreenColor::kBlack);
constexpr int kQuestionBlankColor = TextColor(ScreenColor::kBlue);
constexpr int kMissingMessageColumns = 52;
constexpr int kQuestionColumns = 56;

// The file `name` reaches, as a file of the run; none when it reaches none.
std::optional<RunFile> Listed(FileSystem& files, const FileName& name, bool written) {
  std::optional<FileIdentity> identity = ReachedFile(files, name);
  if (!identity.has_value()) return std::nullopt;
  return RunFile{name, "", FileName(), *identity, written};
}

// Only a regular file is a plot file: a pipe would lose what a check read
// of it, and a device such as /dev/zero never ends. The preview picture,
// written after each run, is no plot file either.
bool IsPlotFile(const ProgramState& state, FileSystem& files) {
  // Every failure of the open counts as "cannot be opened".
  if (OpenForReadingError(files, state.InputFile).has_value()) return false;
  const std::optional<RunFile> input = Listed(files, state.InputFile, false);
  if (!input.has_value() || input->identity.kind != FileKind::kRegular) return false;
  const std::optional<RunFile> preview = Listed(files, state.PreviewFile, true);
  return !preview.has_value() ||
         FindCollisionWith(std::span<const RunFile>(&*preview, 1), *input) == nullptr;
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
  state.InputFile = FileName();
  console.WaitKey();
  WipeMessage(console, kMissingBlankColor, kMissingMessageColumns);
  return InputFileCheck::kMissing;
}

bool NamesAFileOfTheRun(const ProgramState& state, FileSystem& files) {
  const std::optional<RunFile> output = Listed(files, state.OutputFile, true);
  if (!output.has_value()) return false;
  std::vector<RunFile> run_files;
  for (const std::optional<RunFile>& file :
       {Listed(files, state.InputFile, false), Listed(files, state.PreviewFile, true)}) {
    if (file.has_value()) run_files.push_back(*file);
  }
  AddSettingsFile(files, state.SettingsFile, "", run_files);
  return FindCollisionWith(run_files, *output) != nullptr;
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
