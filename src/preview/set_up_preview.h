// The preview set-up at the start of every conversion run: a cleared
// screen, the white 300 mm viewport with its 10 mm grid and 210 mm frame on
// the right of the graphics plane, and the two title lines on the left.
#pragma once

#include "platform/preview_screen.h"

namespace morva {

// Leaves the text colour and the drawing colour at 2 (green).
void SetUpPreview(PreviewScreen& screen);

}  // namespace morva
