// The dialogue loop. The answer rules themselves (defaults, completion of
// the file names, the tests and derived values) live in answer_rules; this
// file only asks, shows and chooses the next prompt.
#include "dialogue/settings_dialogue.h"

#include <string>

#include "dialogue/file_checks.h"
#include "dialogue/start_screen.h"
#include "state/answer_rules.h"

namespace morva {
namespace {

constexpr int kFirstMarginPrompt = 9;

// Prompt 1 until the plot file opens.
void AskInputFile(ProgramState& state, Console& console, FileSystem& files) {
  for (;;) {
    state.PromptNumber = 1;
    ShowPrompt(state, console);
    if (state.InputFile.empty()) state.InputFile = console.ReadTypedLine();
    CompleteInputFileName(state);
    ShowValue(state, console);
    if (CheckInputFile(state, console, files) == InputFileCheck::kPresent) return;
  }
}

// Prompt 2 until the name differs from the plot file's, names a file (no
// characters of it were left out), reaches no other file of the run, and
// the user does not refuse to overwrite an existing file. The name that was
// confirmed is the very one the conversion writes.
void AskOutputFile(ProgramState& state, Console& console, FileSystem& files) {
  for (;;) {
    state.PromptNumber = 2;
    ShowPrompt(state, console);
    state.OutputFile = console.ReadTypedLine();
    const bool differs_from_input = CompleteOutputFileName(state);
    ShowValue(state, console);
    if (!differs_from_input || state.OutputFile.Unusable() != nullptr ||
        NamesAFileOfTheRun(state, files)) {
      continue;
    }
    if (ConfirmOverwrite(state, console, files) == OverwriteAnswer::kGoOn) return;
  }
}

// Prompts `first` to 10 (of 3 to 10), each asked until accepted.
void AskFrom(ProgramState& state, Console& console, int first) {
  int prompt = first;
  while (prompt != 0) {
    state.PromptNumber = prompt;
    ShowPrompt(state, console);
    const std::string answer = console.ReadLine();
    const bool accepted = ApplyAnswer(state, prompt, answer);
    ShowValue(state, console);
    if (accepted) prompt = NextPrompt(state, prompt);
  }
}

}  // namespace

void AskSettings(ProgramState& state, Console& console, FileSystem& files) {
  AskInputFile(state, console, files);
  AskOutputFile(state, console, files);
  AskFrom(state, console, 3);
}

void AskMargins(ProgramState& state, Console& console) {
  AskFrom(state, console, kFirstMarginPrompt);
}

}  // namespace morva
