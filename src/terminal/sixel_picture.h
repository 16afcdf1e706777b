// The viewport's pixels as a sixel picture: the DEC graphics sequence that
// xterm -ti vt340, mlterm, foot and others draw at the cursor.
#pragma once

#include <string>

#include "terminal/viewport_pixels.h"

namespace morva {

// A whole sixel sequence (DCS ... ST) of `pixels`: a colour register for
// each colour number the picture uses, set to its hue, and bands of six
// pixel rows. Each band first paints its most frequent colour over its
// whole width, then each other colour it uses over it, every run of equal
// columns written once with its repeat count.
std::string EncodeSixelPicture(const ViewportPixels& pixels);

}  // namespace morva
