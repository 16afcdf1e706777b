// The margin re-run question box, drawn in the heavy frame characters.
#include "finish/margin_rerun.h"

#include <string>

#include "finish/heavy_box.h"
#include "platform/screen_color.h"
#include "text/encoding.h"

namespace morva {
namespace {

// Draws the box and blocks for a key, over and over, until the answer is clear.
constexpr int kQuestionBoxColor = TextColor(ScreenColor::kWhite, kReverseVideo);
constexpr int kQuestionBoxTopRow = 19;

// Both lines must be equally wide: 11 double-byte characters make 22 columns, as do 6 + 10 + 6.
void DrawQuestionBox(Console& console) {
  DrawHeavyBox(console, kQuestionBoxTopRow, kQuestionBoxColor,
               {Sjis("マージン再設定しますか"), "      [ Y or N ]      "});
}

}  // namespace

MarginRerunAnswer AskMarginRerun(Console& console) {
  for (;;) {
    DrawQuestionBox(console);
    const std::string key = console.WaitKey();
    if (key == "Y" || key == "y") return MarginRerunAnswer::kRunAgain;
    if (key == "N" || key == "n") return MarginRerunAnswer::kEnd;
  }
}

}  // namespace morva
