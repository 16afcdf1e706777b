// Whether nothing is left on the text screen: every cell a blank without
// colour, so the graphics plane or the next program shows through.
#pragma once

#include "platform/text_screen.h"

namespace morva {

inline bool ScreenIsClear(const TextScreen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!IsClearCell(screen.Cell(row, column))) return false;
    }
  }
  return true;
}

}  // namespace morva
