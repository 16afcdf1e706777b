// The margin re-run question box, drawn in the heavy frame characters.
#include "margin_rerun.h"

#include <string>

#include "text/frame_characters.h"
#include "text/encoding.h"

namespace morva {
namespace {

constexpr int kQuestionBoxColor = 15;
constexpr int kQuestionBoxTopRow = 19;

// The rows must be equally wide for the frame to close: the question's 11 two-byte characters fill
// 22 columns, the answer row has 6 + 10 + 6, and the horizontal run has 11 frame characters. A
// longer question needs the run and the padding changed with it.
void DrawQuestionBox(Console& console) {
  const std::string rows[4] = {
      FrameCharacter(kHeavyTopLeft) + FrameRun(kHeavyHorizontal, 11) + FrameCharacter(kHeavyTopRight),
      FrameCharacter(kHeavyVertical) + Sjis("マージン再設定しますか") + FrameCharacter(kHeavyVertical),
      FrameCharacter(kHeavyVertical) + "      [ Y or N ]      " + FrameCharacter(kHeavyVertical),
      FrameCharacter(kHeavyBottomLeft) + FrameRun(kHeavyHorizontal, 11) + FrameCharacter(kHeavyBottomRight),
  };
  console.SetTextColor(kQuestionBoxColor);
  for (int i = 0; i < 4; ++i) {
    console.MoveCursor(kQuestionBoxTopRow + i, 1);
    console.PrintLine(rows[i]);
  }
}

}  // namespace

// Any key but Y or N, in either case, draws the box again and waits anew.
MarginRerunAnswer AskMarginRerun(Console& console) {
  for (;;) {
    DrawQuestionBox(console);
    const std::string key = console.WaitKey();
    if (key == "Y" || key == "y") return MarginRerunAnswer::kRunAgain;
    if (key == "N" || key == "n") return MarginRerunAnswer::kEnd;
  }
}

}  // namespace morva
