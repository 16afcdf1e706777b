// GRA2 runs and the key box. The command interpreter is a shell, so the
// output file's name is quoted: a name holding blanks, ';' or '$' still
// reaches GRA2 as one argument and runs nothing else.
#include "finish/viewer.h"

#include "finish/heavy_box.h"
#include "finish/shell_quote.h"
#include "platform/screen_color.h"

namespace morva {
namespace {

constexpr int kFirstKeyBoxColor = TextColor(ScreenColor::kCyan, kReverseVideo + kBlinking);
constexpr int kSecondKeyBoxColor = TextColor(ScreenColor::kYellow, kReverseVideo + kBlinking);
constexpr int kAfterKeyBoxColor = TextColor(ScreenColor::kWhite);
constexpr int kKeyBoxTopRow = 20;

// The file that was written, by the host bytes it was opened as, as one
// word that GRA2 cannot take for an option.
std::string ViewedFile(const ProgramState& state) {
  std::string path = (state.WrittenFile.empty() ? state.OutputFile : state.WrittenFile).Host();
  if (path.starts_with("-")) path = "./" + path;
  return QuoteForShell(path);
}

}  // namespace

std::string FirstViewerCommand(const ProgramState& state) {
  return "GRA2 " + ViewedFile(state) + " -f -C";
}

std::string SecondViewerCommand(const ProgramState& state) {
  return "GRA2 " + ViewedFile(state) + " -C";
}

void ShowHitAnyKeyBox(Console& console, int color) {
  DrawHeavyBox(console, kKeyBoxTopRow, color, {"Hit any key !!"});
  console.SetTextColor(kAfterKeyBoxColor);
  console.WaitKey();
}

void RunViewer(const ProgramState& state, Console& console, CommandRunner& commands) {
  commands.RunCommand(FirstViewerCommand(state));
  ShowHitAnyKeyBox(console, kFirstKeyBoxColor);
  console.ClearScreen();
  console.MoveCursor(1, 1);
  commands.RunCommand(SecondViewerCommand(state));
  ShowHitAnyKeyBox(console, kSecondKeyBoxColor);
}

}  // namespace morva
