// The forms of the text preview: the characters that paint the viewport's
// dots where the terminal shows no pictures.
#pragma once

namespace morva {

enum class SymbolStyle { kBraille, kSextant, kHalfBlocks };

}  // namespace morva
