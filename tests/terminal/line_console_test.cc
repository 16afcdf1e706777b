// The line console: printed rows as UTF-8 lines in both forms, answers and
// keys as input lines, the malformed input left out without losing the
// characters after it, no input or its end as error 62 and an overlong line
// as error 14.
#include "terminal/line_console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/graphics_plane.h"
#include "support/error_number_of.h"
#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

const LineForm kForms[] = {LineForm::kAsPrinted, LineForm::kTranscript};

TEST(LineConsole, PrintedRowsBecomeLines) {
  struct Case {
    const char* name;
    void (*print)(LineConsole&);
    std::string as_printed;
    std::string transcript;
  };
  // clang-format off
  const Case cases[] = {
      {"Shift-JIS comes as UTF-8",
       [](LineConsole& c) {
         c.PrintText(Sjis("変換"));
         c.PrintLine(Sjis("中"));
       },
       "変換中\n", "変換中\n"},
      {"another row ends the line, the same row does not; the rest goes with the console",
       [](LineConsole& c) {
         c.MoveCursor(4, 2);
         c.PrintText("a");
         c.MoveCursor(4, 10);
         c.PrintText("b");
         c.MoveCursor(5, 1);
         c.PrintText("c");
       },
       "ab\nc\n", "ab\nc\n"},
      {"a colour leaves the line whole",
       [](LineConsole& c) {
         c.PrintText("a");
         c.SetTextColor(3);
         c.PrintLine("b");
       },
       "ab\n", "ab\n"},
      {"clearing the screen ends the line",
       [](LineConsole& c) {
         c.PrintText("a");
         c.ClearScreen();
         c.PrintText("b");
       },
       "a\nb\n", "a\nb\n"},
      {"blank rows and trailing blanks",
       [](LineConsole& c) {
         c.PrintLine("");
         c.PrintLine("x  ");
         c.PrintLine("   ");
       },
       "\nx  \n   \n", "x\n"},
      {"control characters of names are shown visibly",
       [](LineConsole& c) {
         c.PrintLine(Sjis("表") + "X\x1b[31mRED.V5\x07");
         c.PrintText("\x1b]0;title\x07");
       },
       "表X?[31mRED.V5?\n?]0;title?\n", "表X?[31mRED.V5?\n?]0;title?\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (const LineForm form : kForms) {
      SCOPED_TRACE(std::string(c.name) +
                   (form == LineForm::kAsPrinted ? ", as printed" : ", transcript"));
      std::ostringstream out;
      {
        LineConsole console(nullptr, out, form);
        c.print(console);
      }
      EXPECT_EQ(out.str(), form == LineForm::kAsPrinted ? c.as_printed : c.transcript);
    }
  }
}

TEST(LineConsole, ArgumentsOutsideTheScreenAreRefused) {
  for (const LineForm form : kForms) {
    std::ostringstream out;
    LineConsole console(nullptr, out, form);
    EXPECT_EQ(ErrorNumberOf([&] { console.MoveCursor(0, 1); }), kIllegalArgument);
    EXPECT_EQ(ErrorNumberOf([&] { console.MoveCursor(kScreenRows + 1, 1); }), kIllegalArgument);
    EXPECT_EQ(ErrorNumberOf([&] { console.MoveCursor(1, kScreenColumns + 1); }), kIllegalArgument);
    EXPECT_EQ(ErrorNumberOf([&] { console.SetTextColor(-1); }), kIllegalArgument);
    EXPECT_EQ(ErrorNumberOf([&] { console.SetTextColor(32); }), kIllegalArgument);
    console.SetTextColor(12);
    EXPECT_EQ(console.Plane().DrawColor(), 4);
  }
}

TEST(LineConsole, WritesATranscriptAndReadsLines) {
  std::istringstream in("sample.v5\r\n\nyes\nあい\n");  // UTF-8, as a script writes it
  std::ostringstream out;
  {
    LineConsole console(&in, out, LineForm::kTranscript);
    console.SetTextColor(14);
    console.MoveCursor(4, 2);
    console.PrintText(Sjis(" 入力ファイル名: "));
    EXPECT_EQ(console.ReadLine(), "sample.v5");
    console.MoveCursor(4, 57);
    console.PrintLine("sample.v5     ");
    console.MoveCursor(20, 1);
    console.PrintText("[ Y or N ]");
    console.MoveCursor(21, 1);  // another row: the pending text is written
    console.PrintLine("");
    EXPECT_EQ(console.WaitKey(), "\r");
    EXPECT_EQ(console.PollKey(), "y");
    EXPECT_EQ(console.WaitKey(), Sjis("あ"));
    console.PrintText("left at the end");
  }
  EXPECT_EQ(out.str(),
            " 入力ファイル名: sample.v5\n"
            "sample.v5\n"
            "[ Y or N ]\n"
            "y\n"
            "あ\n"
            "left at the end\n");
}

// Characters a terminal would refuse are left out of an answer with a note;
// a malformed byte takes nothing but itself, so every character after it
// stays in the answer.
TEST(LineConsole, RefusedCharactersAreLeftOutVisibly) {
  struct Case {
    const char* name;
    std::string line;
    std::string answer;  // Shift-JIS
    bool left_out;
  };
  // clang-format off
  const Case cases[] = {
      {"Japanese", "表.V5\r", Sjis("表.V5"), false},
      {"an escape sequence and a character without a Shift-JIS form", "a\x1b[2Jb€c", "a[2Jbc",
       true},
      {"a byte that starts no UTF-8", "\xFF" "abc", "abc", true},
      {"an overlong lead byte", "\xC0" "ab", "ab", true},
      {"a cut sequence", "\xE3\x81" "ab", "ab", true},
      {"a stray continuation byte", "a\x81" "b", "ab", true},
      {"a surrogate", "\xED\xA0\x80" "表", Sjis("表"), true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.line + "\n");
    std::ostringstream out;
    LineConsole console(&in, out, LineForm::kTranscript);
    EXPECT_EQ(console.ReadLine(), c.answer);
    EXPECT_EQ(out.str().find("left out") != std::string::npos, c.left_out) << out.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
  }
}

// An answer line carries both spellings, so a name opens the file it
// names; a line that lost characters names no file at all.
TEST(LineConsole, AnswersCarryTheirSpellingAsTyped) {
  std::istringstream in(
      "wave\xE3\x80\x9C"
      ".V5\na\xF0\x9F\x98\x80"
      "b.V5\n");
  std::ostringstream out;
  LineConsole console(&in, out, LineForm::kTranscript);
  const FileName wave = console.ReadTypedLine();
  EXPECT_EQ(wave.Sjis(), "wave\x81\x60.V5");
  EXPECT_EQ(wave.Host(),
            "wave\xE3\x80\x9C"
            ".V5");  // not U+FF5E
  EXPECT_EQ(wave.Unusable(), nullptr);
  const FileName lost = console.ReadTypedLine();
  EXPECT_EQ(lost.Sjis(), "ab.V5");
  EXPECT_NE(lost.Unusable(), nullptr) << "a name with a character left out names a file";
}

// A message in UTF-8 names files as they were typed: a yen sign and a
// WAVE DASH stay themselves, control characters are still shown as "?".
TEST(LineConsole, Utf8LinesAreWrittenAsTheyAreWithControlsVisible) {
  std::ostringstream out;
  LineConsole console(nullptr, out, LineForm::kAsPrinted);
  console.PrintText("morva: ");  // on the row the line ends, as PrintLine's
  console.PrintUtf8Line("'\xC2\xA5\xE3\x80\x9C\x1b[2J.V5'");
  console.PrintUtf8Line("");
  EXPECT_EQ(out.str(), "morva: '\xC2\xA5\xE3\x80\x9C?[2J.V5'\n\n");
}

// An input without line ends (/dev/zero) cannot grow a line without bound:
// a line of the longest length is read whole, a longer one is refused.
TEST(LineConsole, ReadsLinesUpToTheLongest) {
  const std::string longest(LineConsole::kMaxInputLineBytes, 'a');
  std::istringstream in(longest + "\n" + longest);
  std::ostringstream out;
  LineConsole console(&in, out, LineForm::kTranscript);
  EXPECT_EQ(console.ReadLine(), longest);
  EXPECT_EQ(console.ReadLine(), longest) << "a last line without its LF";
}

// Input that gives no answer ends the program with a numbered error, the
// question shown before it.
TEST(LineConsole, NoInputItsEndAndOverlongLinesAreErrors) {
  struct Input {
    bool given;
    std::string text;
    int error;
    const char* detail;
  };
  // clang-format off
  const Input inputs[] = {
      {false, "", kReadPastEnd, "there is no input to read"},
      {true, "", kReadPastEnd, "standard input ended"},
      {true, std::string(LineConsole::kMaxInputLineBytes + 1, '\0'), kOutOfTextSpace,
       "a line of standard input is longer than 65536 bytes"},
  };
  // clang-format on
  struct Read {
    const char* routine;
    std::string (*read)(LineConsole&);
  };
  // clang-format off
  const Read reads[] = {
      {"ReadLine", [](LineConsole& c) { return c.ReadLine(); }},
      {"WaitKey", [](LineConsole& c) { return c.WaitKey(); }},
      {"PollKey", [](LineConsole& c) { return c.PollKey(); }},
  };
  // clang-format on
  for (const Input& input : inputs) {
    for (const Read& read : reads) {
      for (const LineForm form : kForms) {
        SCOPED_TRACE(std::string(read.routine) + ", " + input.detail);
        std::istringstream in(input.text);
        std::ostringstream out;
        LineConsole console(input.given ? &in : nullptr, out, form);
        console.PrintText("question");
        try {
          read.read(console);
          ADD_FAILURE() << "no error";
        } catch (const MorvaError& error) {
          EXPECT_EQ(error.number(), input.error);
          EXPECT_EQ(error.routine(), read.routine);
          EXPECT_EQ(error.detail(), input.detail);
        }
        EXPECT_EQ(out.str(), "question\n") << "the question is shown before the error";
      }
    }
  }
}

}  // namespace
}  // namespace morva
