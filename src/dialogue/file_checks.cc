// The input and output file checks. Each catches the errors of its own open
// (its error trap) and recovers on the screen's message row.
#include "dialogue/file_checks.h"

#include <memory>
#include <string>

#include "platform/encoding.h"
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

// Whether the file opens for reading; it is closed again on return. Every
// failure of the open counts as "cannot be opened".
bool OpensForReading(FileSystem& files, const std::string& name) {
  try {
    std::unique_ptr<ByteReader> reader = files.OpenForReading(name);
    return true;
  } catch (const MorvaError&) {
    return false;
  }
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
  if (OpensForReading(files, state.InputFile)) return InputFileCheck::kPresent;

  static const std::string missing = Sjis(" ファイルが存在しません！[RETURN]ｷｰを押してください ");
  ShowMessage(console, missing);
  state.InputFile.clear();
  console.WaitKey();
  WipeMessage(console, kMissingBlankColor, kMissingMessageColumns);
  return InputFileCheck::kMissing;
}

OverwriteAnswer ConfirmOverwrite(const ProgramState& state, Console& console, FileSystem& files) {
  if (!OpensForReading(files, state.OutputFile)) return OverwriteAnswer::kGoOn;

  static const std::string question = Sjis(" 同一ファイルが存在していますよろしいですか？ [Y or N]  ");
  for (;;) {
    ShowMessage(console, question);
    const std::string key = console.WaitKey();
    WipeMessage(console, kQuestionBlankColor, kQuestionColumns);
    if (key == "N" || key == "n") return OverwriteAnswer::kAskAgain;
    if (key == "Y" || key == "y") return OverwriteAnswer::kGoOn;
  }
}

}  // namespace morva
