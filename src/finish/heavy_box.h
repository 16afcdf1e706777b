// The boxes of the finishing questions: lines of text in the heavy frame
// characters at the screen's left edge.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/console.h"

namespace morva {

// Draws `lines` framed from `top_row` down, from column 1, in `color`. The
// lines are equally wide, an even number of columns, and the frame as wide.
void DrawHeavyBox(Console& console, int top_row, int color,
                  std::initializer_list<std::string> lines);

}  // namespace morva
