// The finishing stage: the re-run question, then either the margin prompts
// on a fresh start screen or the hand-over to GRA2.
#include "finish/finishing_stage.h"

#include "dialogue/settings_dialogue.h"
#include "dialogue/start_screen.h"
#include "finish/margin_rerun.h"
#include "finish/viewer.h"

namespace morva {

FinishingResult RunFinishingStage(ProgramState& state, Console& console, CommandRunner& commands) {
  if (AskMarginRerun(console) == MarginRerunAnswer::kRunAgain) {
    console.ClearScreen();
    DrawStartScreen(state, console);
    AskMargins(state, console);
    return FinishingResult::kConvertAgain;
  }
  console.ClearScreen();
  console.MoveCursor(1, 1);
  RunViewer(state, console, commands);
  console.ClearScreen();
  return FinishingResult::kEndProgram;
}

}  // namespace morva
