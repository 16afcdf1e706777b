/*
 * Prints the box row by row from the top, taking the frame's width from the first line alone.
 */
#include "finish/heavy_box.h"

#include "text/frame_characters.h"

namespace morva {

// The 14 bytes of "Hit any key !!" give a run of 7, so that box is 18 columns wide. With no lines,
// only the corners are drawn, on two rows.
void DrawHeavyBox(Console& console, int top_row, int color,
                  std::initializer_list<std::string> lines) {
  // A frame character takes two columns, a Shift-JIS byte one.
  const int frame_run = lines.size() == 0 ? 0 : static_cast<int>(lines.begin()->size() / 2);
  console.SetTextColor(color);
  int row = top_row;
  console.MoveCursor(row++, 1);
  console.PrintLine(FrameCharacter(kHeavyTopLeft) + FrameRun(kHeavyHorizontal, frame_run) +
                    FrameCharacter(kHeavyTopRight));
  for (const std::string& line : lines) {
    console.MoveCursor(row++, 1);
    console.PrintLine(FrameCharacter(kHeavyVertical) + line + FrameCharacter(kHeavyVertical));
  }
  console.MoveCursor(row, 1);
  console.PrintLine(FrameCharacter(kHeavyBottomLeft) + FrameRun(kHeavyHorizontal, frame_run) +
                    FrameCharacter(kHeavyBottomRight));
}

}  // namespace morva
