// Which of the ten settings prompts a screen is asking.
#pragma once

#include "platform/text_screen.h"

namespace morva {

// The prompt being asked at a line read: the row shown in colour 14, or 0.
inline int AskedPrompt(const TextScreen& screen) {
  for (int n = 1; n <= 10; ++n) {
    if (screen.CellColor(n + 3, 2) == 14) return n;
  }
  return 0;
}

}  // namespace morva
