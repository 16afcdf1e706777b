// The start screen and the prompt highlighting. Prompt n stands on row
// n + 3, its value from column 57; the pen box fills rows 16 to 18.
#include "dialogue/start_screen.h"

#include <string>

#include "platform/screen_color.h"
#include "text/encoding.h"
#include "text/frame_characters.h"

namespace morva {
namespace {

// Paints fixed screen positions from ProgramState and keeps nothing itself. DrawStartScreen comes
// first and lays out every prompt and value. After that ShowPrompt and ShowValue work as a pair
// around each answer: both take the row from PromptNumber, so it must not change between them, or
// the first prompt would stay highlighted. Colours stay set on the console, so each group of
// prints sets its own first.
constexpr int kTitleColor = TextColor(ScreenColor::kCyan, kReverseVideo);
constexpr int kFrameColor = TextColor(ScreenColor::kCyan);
constexpr int kPromptColor = TextColor(ScreenColor::kWhite, kReverseVideo);
constexpr int kAskedPromptColor = TextColor(ScreenColor::kYellow, kReverseVideo);
constexpr int kValueColor = TextColor(ScreenColor::kGreen);
constexpr int kAnswerColor = TextColor(ScreenColor::kWhite);
constexpr int kPromptColumn = 2;
constexpr int kValueColumn = 57;
constexpr int kPenRow = 17;

struct PenPlace {
  int column;
  ScreenColor color;
};
// Pens 1 to 7; the black pen is shown white, on the black screen.
constexpr PenPlace kPenPlaces[7] = {{3, ScreenColor::kWhite},  {13, ScreenColor::kBlue},
                                    {23, ScreenColor::kRed},   {33, ScreenColor::kMagenta},
                                    {43, ScreenColor::kGreen}, {53, ScreenColor::kCyan},
                                    {63, ScreenColor::kYellow}};

// Wipes up to five columns left over from a longer value shown before.
constexpr const char* kValueBlanking = "     ";

// Prompt 1 lands on row 4, below the two title rows; a prompt 13 would land on row 16, in the pen
// box.
int PromptRow(int prompt) { return prompt + 3; }

std::string TitleText() {
  return "   CANDY5(4) V5(V3) File ---> NGRAPH GRA File " + Sjis("変換") + " Ver 1.00            ";
}

// The blanks count: in reverse video they paint the coloured band, here 35 + 24 + 15 = 74 columns.
std::string CreditText() {
  return std::string(35, ' ') + "2026-12-20 morva project" + std::string(15, ' ');
}

// All three frame rows must be 76 columns wide. Here the caption takes 40, each run of 8
// characters 16 and each corner 2.
std::string FrameTop() {
  return FrameCharacter(kLightTopLeft) + FrameRun(kLightHorizontal, 8) +
         Sjis("色と線幅 [*0.01mm]（線幅モード１の場合）") + FrameRun(kLightHorizontal, 8) +
         FrameCharacter(kLightTopRight);
}

std::string FrameMiddle() {
  return FrameCharacter(kLightVertical) + std::string(72, ' ') + FrameCharacter(kLightVertical);
}

std::string FrameBottom() {
  return FrameCharacter(kLightBottomLeft) + FrameRun(kLightHorizontal, 36) +
         FrameCharacter(kLightBottomRight);
}

}  // namespace

void DrawStartScreen(const ProgramState& state, Console& console) {
  console.SetTextColor(kTitleColor);
  console.MoveCursor(1, 2);
  console.PrintLine(TitleText());
  console.MoveCursor(2, 2);
  console.PrintLine(CreditText());

  console.SetTextColor(kFrameColor);
  console.MoveCursor(16, 1);
  console.PrintLine(FrameTop());
  console.MoveCursor(17, 1);
  console.PrintLine(FrameMiddle());
  console.MoveCursor(18, 1);
  console.PrintLine(FrameBottom());

  // The pens follow the frame, whose middle row of blanks would wipe them. Pen 3 takes entry 2 of
  // kPenPlaces, red at column 23, but entry 3 of PenWidthTable.
  for (int pen = 1; pen <= 7; ++pen) {
    const PenPlace& place = kPenPlaces[pen - 1];
    console.SetTextColor(TextColor(place.color));
    console.MoveCursor(kPenRow, place.column);
    console.PrintLine(PenLabel(pen) + state.PenWidthTable[pen]);
  }

  console.SetTextColor(kPromptColor);
  for (int n = 1; n <= kPromptCount; ++n) {
    console.MoveCursor(PromptRow(n), kPromptColumn);
    console.PrintLine(state.PromptTexts[n]);
  }
  console.SetTextColor(kValueColor);
  for (int n = 1; n <= kPromptCount; ++n) {
    console.MoveCursor(PromptRow(n), kValueColumn);
    console.PrintLine(state.SettingsTable[n]);
  }
}

void ShowPrompt(const ProgramState& state, Console& console) {
  const int n = state.PromptNumber;
  console.SetTextColor(kAskedPromptColor);
  console.MoveCursor(PromptRow(n), kPromptColumn);
  // PrintText leaves the cursor right behind the text, so a prompt of 55 columns from column 2
  // ends at the value column without another move.
  console.PrintText(state.PromptTexts[n]);
  console.SetTextColor(kAnswerColor);
}

void ShowValue(const ProgramState& state, Console& console) {
  const int n = state.PromptNumber;
  console.SetTextColor(kPromptColor);
  console.MoveCursor(PromptRow(n), kPromptColumn);
  console.PrintLine(state.PromptTexts[n]);
  console.SetTextColor(kValueColor);
  console.MoveCursor(PromptRow(n), kValueColumn);
  console.PrintLine(state.SettingsTable[n] + kValueBlanking);
}

}  // namespace morva
