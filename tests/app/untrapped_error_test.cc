// ReportUntrappedError: a new line, the message and the place on one line,
// then a new line; the place names the routine, the plot file and line, and
// the operating system's detail.
#include "app/untrapped_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/printed_text_console.h"
#include "text/encoding.h"

namespace morva {
namespace {

TEST(ReportUntrappedErrorTest, MessageAndPlace) {
  struct Case {
    int number;
    const char* routine;
    std::string plot_file;  // Shift-JIS
    int64_t line;
    std::string detail;
    std::string expected;  // UTF-8
  };
  // clang-format off
  const Case cases[] = {
      {6, "TextToNumber", "SAMPLE.V5", 12, "",
       "計算結果がオーバーフローしました(ERR=6)  in TextToNumber, SAMPLE.V5 line 12"},
      {53, "OpenForReading", "", 0, "No such file or directory",
       "ファイルが見つかりません(ERR=53)  in OpenForReading: No such file or directory"},
      {5, "CutText", Sjis("図面.V3"), 3, "",
       "引数が許される範囲ではありません(ERR=5)  in CutText, 図面.V3 line 3"},
      {99, "", "", 0, "", "未定義のエラーが発生しました(ERR=?" "?)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    MorvaError error(c.number, c.routine);
    if (!c.plot_file.empty()) error.SetPlotPosition(c.plot_file, c.line);
    if (!c.detail.empty()) error.SetDetail(c.detail);
    PrintedTextConsole console;
    ReportUntrappedError(console, error);
    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_EQ(console.lines[0], "");
    EXPECT_EQ(SjisToUtf8(console.lines[1]), c.expected);
    EXPECT_EQ(console.pending, "");
  }
}

}  // namespace
}  // namespace morva
