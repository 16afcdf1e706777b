#include "finish/viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finish/margin_rerun.h"
#include "support/expected_screen.h"
#include "support/recording_runner.h"
#include "support/snapshot_console.h"

namespace morva {
namespace {

TEST(AskMarginRerun, AnswersOnlyToYAndN) {
  struct Case {
    std::vector<const char*> keys;
    MarginRerunAnswer answer;
  };
  // clang-format off
  const Case cases[] = {
      {{"Y"}, MarginRerunAnswer::kRunAgain},
      {{"y"}, MarginRerunAnswer::kRunAgain},
      {{"N"}, MarginRerunAnswer::kEnd},
      {{"n"}, MarginRerunAnswer::kEnd},
      {{"\r", " ", "\x1bOP", "\x82\xa0", "n"}, MarginRerunAnswer::kEnd},
  };
  // clang-format on
  for (const Case& c : cases) {
    SnapshotConsole console;
    for (const char* key : c.keys) console.inner.PressKey(key);
    EXPECT_EQ(AskMarginRerun(console), c.answer) << c.keys.back();
    ASSERT_EQ(console.key_waits.size(), c.keys.size());
    for (const TextScreen& shown : console.key_waits) {
      EXPECT_TRUE(ScreenMatches(shown, "finish/screens/margin_question.txt"));
    }
  }
}

constexpr const char* kFirstKeyBox = "finish/screens/key_box_after_first_gra2.txt";
constexpr const char* kSecondKeyBox = "finish/screens/key_box_after_second_gra2.txt";

TEST(ShowHitAnyKeyBox, DrawsTheBoxAndWaitsForAnyKey) {
  struct Case {
    int color;
    const char* screen;
  };
  const Case cases[] = {{27, kFirstKeyBox}, {30, kSecondKeyBox}};
  for (const Case& c : cases) {
    SnapshotConsole console;
    console.inner.PressKey("\r");
    ShowHitAnyKeyBox(console, c.color);
    ASSERT_EQ(console.key_waits.size(), 1u);
    EXPECT_TRUE(ScreenMatches(console.key_waits[0], c.screen));
    EXPECT_EQ(console.key_waits[0].Color(), 7);
    EXPECT_EQ(console.inner.KeysLeft(), 0u);
  }
}

TEST(RunViewer, CommandLinesQuoteTheNameAsOneWord) {
  struct Case {
    const char* output_file;
    const char* written_file;  // as the conversion found it
    const char* first;
    const char* second;
  };
  // clang-format off
  const Case cases[] = {
      {"SAMPLE.GRA", "", "GRA2 'SAMPLE.GRA' -f -C", "GRA2 'SAMPLE.GRA' -C"},
      {"a b;rm -f x.GRA", "", "GRA2 'a b;rm -f x.GRA' -f -C", "GRA2 'a b;rm -f x.GRA' -C"},
      {"it's.GRA", "", "GRA2 'it'\\''s.GRA' -f -C", "GRA2 'it'\\''s.GRA' -C"},
      // GRA2 gets the file that was written, not the name as typed.
      {"sub\\x.GRA", "sub/x.GRA", "GRA2 'sub/x.GRA' -f -C", "GRA2 'sub/x.GRA' -C"},
      {"CHART.GRA", "chart.GRA", "GRA2 'chart.GRA' -f -C", "GRA2 'chart.GRA' -C"},
      {"-x.GRA", "-x.GRA", "GRA2 './-x.GRA' -f -C", "GRA2 './-x.GRA' -C"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ProgramState state;
    state.OutputFile = c.output_file;
    state.WrittenFile = c.written_file;
    SnapshotConsole console;
    RecordingRunner runner(console);
    console.inner.PressKey("x");
    console.inner.PressKey("y");
    RunViewer(state, console, runner);
    EXPECT_EQ(runner.commands, (std::vector<std::string>{c.first, c.second}));
    EXPECT_TRUE(runner.ran_on_clear_screen[1]);  // the first key box is gone
    ASSERT_EQ(console.key_waits.size(), 2u);
    EXPECT_TRUE(ScreenMatches(console.key_waits[0], kFirstKeyBox));
    EXPECT_TRUE(ScreenMatches(console.key_waits[1], kSecondKeyBox));
    for (const TextScreen& shown : console.key_waits) EXPECT_EQ(shown.Color(), 7);
  }
}

// The command line is made of the written file's host bytes and quoted
// once: a quote in the name stays quoted whatever else was typed in the
// run (a yen sign is 0x5C in Shift-JIS, the byte of the quote's "\\"), and
// a WAVE DASH reaches GRA2 as the WAVE DASH the file was opened as.
TEST(RunViewer, CommandLinesAreTheWrittenFilesHostBytesQuotedOnce) {
  struct Case {
    const char* typed;  // UTF-8, as the conversion wrote it
    const char* first;
  };
  // clang-format off
  const Case cases[] = {
      {"x';touch PWNED;'.GRA", "GRA2 'x'\\'';touch PWNED;'\\''.GRA' -f -C"},
      {"\xC2\xA5';touch PWNED;'.GRA", "GRA2 '\xC2\xA5'\\'';touch PWNED;'\\''.GRA' -f -C"},
      {"\xE6\xB3\xA2\xE3\x80\x9C.GRA", "GRA2 '\xE6\xB3\xA2\xE3\x80\x9C.GRA' -f -C"},  // 波〜, not 波～
      {"sub\\x.GRA", "GRA2 'sub/x.GRA' -f -C"},
      {"-\xC2\xA5.GRA", "GRA2 './-\xC2\xA5.GRA' -f -C"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ProgramState state;
    state.OutputFile = *FileName::FromTyped(c.typed);
    state.WrittenFile = state.OutputFile;
    EXPECT_EQ(FirstViewerCommand(state), c.first) << c.typed;
    SnapshotConsole console;
    RecordingRunner runner(console);
    console.inner.PressKey("x");
    console.inner.PressKey("y");
    RunViewer(state, console, runner);
    ASSERT_EQ(runner.commands.size(), 2u);
    EXPECT_EQ(runner.commands[0], c.first);
  }
}

}  // namespace
}  // namespace morva
