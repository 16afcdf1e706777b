// GRA2 starts on a cleared screen with the cursor home, as on the original
// machine, and the program ends on a cleared one.
#include "finish/finishing_stage.h"

#include "finish/viewer.h"

namespace morva {

void HandOverToGra2(const ProgramState& state, Console& console, CommandRunner& commands) {
  console.ClearScreen();
  console.MoveCursor(1, 1);
  RunViewer(state, console, commands);
  console.ClearScreen();
}

}  // namespace morva
