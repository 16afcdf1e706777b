// The rules that accept, refuse and normalise the answers to the ten
// prompts, shared by the interactive dialogue and the batch mode. They work
// on the program state only and show nothing.
#pragma once

#include <string_view>

#include "state/program_state.h"

namespace morva {

// Prompt 1, after InputFile has been read (or taken from the command line):
// sets BaseName, appends ".V5" to a name without ".", copies the name into
// SettingsTable entry 1.
void CompleteInputFileName(ProgramState& state);

// Prompt 2, after OutputFile has been read: an empty name becomes BaseName,
// a name without "." gets ".GRA", the name is copied into SettingsTable
// entry 2. Returns false when OutputFile equals InputFile in both spellings
// (the prompt is asked again).
bool CompleteOutputFileName(ProgramState& state);

// Prompts 3 to 10: the answer step (an empty answer takes the current
// SettingsTable entry; the entry becomes the answer) and then the prompt's
// test. On acceptance the derived values are set (monochrome pens, the single
// width, the font fields, the offsets). Returns whether it was accepted; a
// refused answer stays in SettingsTable. Never raises an error.
bool ApplyAnswer(ProgramState& state, int prompt, std::string_view answer);

// The prompt that follows an accepted prompt 3 to 9: after prompt 4 answered
// "1" comes prompt 6. Returns 0 after prompt 10.
int NextPrompt(const ProgramState& state, int prompt);

}  // namespace morva
