// The text screen of the settings dialogue: the start screen with its title,
// prompt list, values and pen-width box, and the two routines drawn around
// every answer (highlight the prompt being asked, then show its value).
#pragma once

#include "platform/console.h"
#include "state/program_state.h"

namespace morva {

// Draws over whatever the screen shows (clears nothing); leaves colour 2.
void DrawStartScreen(const ProgramState& state, Console& console);

// Highlights prompt PromptNumber and leaves the cursor at column 57 of its
// row in colour 7, ready for the answer.
void ShowPrompt(const ProgramState& state, Console& console);

// Redraws prompt PromptNumber in the list colour and shows its SettingsTable
// entry at column 57; leaves colour 2.
void ShowValue(const ProgramState& state, Console& console);

}  // namespace morva
