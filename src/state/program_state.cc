// The built-in prompt texts and the start values of the settings and the
// pen tables.
#include "state/program_state.h"

#include "text/encoding.h"

namespace morva {
namespace {

// Each prompt is 55 columns wide: a single-byte character takes one column,
// a double-byte character two.
constexpr const char* kPromptTextsUtf8[kPromptCount] = {
    " CANDY5(4)  Ｖ５（Ｖ３） ファイル名       [*.V5(V3) ]: ",
    " NGRAPH ＧＲＡ ファイル名                     [*.GRA]: ",
    " カラーモード選択              [ 0:モノ    1:カラー ]: ",
    " 線幅モード選択                [ 0:１種類  1:７種類 ]: ",
    " 線幅入力                      [    1 ~ 1000/0.01mm ]: ",
    " フォント選択     [ 0:Times  1:Helvetica  4:Courier ]: ",
    " 漢字書体選択                  [ 2:明朝   3:ゴシック]: ",
    " 属性選択    [ 0:Roman 1:Bold 2:Italic 3:BoldItalic ]: ",
    " 上部マージン                  [ -3000 ~ 3000/0.1mm ]: ",
    " 左部マージン                  [ -3000 ~ 3000/0.1mm ]: ",
};

// In the order of SettingsEntry, shifted by one: "20" at index 4 is kLineWidth. They are texts
// because answers are compared and stored as texts.
constexpr const char* kDefaultSettings[kPromptCount] = {"",  "",  "1", "1", "20",
                                                        "0", "2", "0", "0", "0"};

struct PenDefault {
  const char* label_utf8;
  const char* screen_color;
  const char* width;
};
// Pen 1 comes first. The screen colour is not the pen's number: pen 3 has colour 4.
constexpr PenDefault kPenDefaults[7] = {
    {" 黒 :", "0", "20"}, {" 青 :", "1", "30"},  {" 赤 :", "4", "40"},  {" 紫 :", "5", "60"},
    {" 緑 :", "2", "80"}, {"水色:", "3", "100"}, {"黄色:", "6", "120"},
};

}  // namespace

void LoadPromptTextsAndDefaults(ProgramState& state) {
  for (int n = 1; n <= kPromptCount; ++n) {
    // The constant arrays count from 0 and the state's tables from 1; entry 0 is left as it was.
    state.PromptTexts[n] = Sjis(kPromptTextsUtf8[n - 1]);
    state.SettingsTable[n] = kDefaultSettings[n - 1];
  }
  for (int pen = 0; pen < kPenSlots; ++pen) {
    // Pens 0 and 8 to 10 are set to empty texts, so a repeated call also clears what they held.
    const bool filled = pen >= 1 && pen <= 7;
    state.PenScreenColor[pen] = filled ? kPenDefaults[pen - 1].screen_color : "";
    state.PenWidthTable[pen] = filled ? kPenDefaults[pen - 1].width : "";
  }
}

const std::string& PenLabel(int pen) {
  // Converted once, on the first call, and kept, so the returned reference stays valid. Pen 0 has
  // an empty label; a number outside 0 to 7 throws std::out_of_range.
  static const NumberedTable<std::string, 8> labels = [] {
    NumberedTable<std::string, 8> table;
    for (int p = 1; p <= 7; ++p) table[p] = Sjis(kPenDefaults[p - 1].label_utf8);
    return table;
  }();
  return labels.at(pen);
}

}  // namespace morva
