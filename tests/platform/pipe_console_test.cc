// The pipe console: the transcript of what is printed, answers and keys as
// input lines, the end of the input as error 62 and an overlong line as
// error 14.
#include "platform/pipe_console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

TEST(PipeConsole, WritesATranscriptAndReadsLines) {
  std::istringstream in("sample.v5\r\n\nyes\nあい\n");  // UTF-8, as a script writes it
  std::ostringstream out;
  {
    PipeConsole console(in, out);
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

TEST(PipeConsole, RefusedCharactersAreLeftOutVisibly) {
  std::istringstream in("a\x1b[2Jb€c\n");
  std::ostringstream out;
  PipeConsole console(in, out);
  EXPECT_EQ(console.ReadLine(), "a[2Jbc");
  EXPECT_NE(out.str().find("left out"), std::string::npos);
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

// Answer lines are recorded as typed, so a name opens the file it names;
// a line that lost characters names no file at all.
TEST(PipeConsole, AnswersAreRecordedAsTyped) {
  std::istringstream in("wave\xE3\x80\x9C" ".V5\na\xF0\x9F\x98\x80" "b.V5\n");
  std::ostringstream out;
  NameSpellings spellings;
  PipeConsole console(in, out);
  console.SetSpellings(&spellings);
  const std::string wave = console.ReadLine();
  EXPECT_EQ(spellings.HostPath(wave), "wave\xE3\x80\x9C" ".V5");  // not U+FF5E
  const std::string lost = console.ReadLine();
  EXPECT_EQ(lost, "ab.V5");
  try {
    spellings.HostPath(lost);
    ADD_FAILURE() << "a name with a character left out names a file";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), kBadFileName);
  }
}

TEST(PipeConsole, ControlCharactersOfPrintedNamesAreShownVisibly) {
  std::istringstream in("");
  std::ostringstream out;
  {
    PipeConsole console(in, out);
    console.PrintLine(Sjis("表") + "X\x1b[31mRED.V5\x07");
  }
  EXPECT_EQ(out.str(), "表X?[31mRED.V5?\n");
}

// An input without line ends (/dev/zero) cannot grow a line without bound:
// a line of the longest length is read whole, a longer one is refused.
TEST(PipeConsole, ReadsLinesUpToTheLongest) {
  const std::string longest(PipeConsole::kMaxInputLineBytes, 'a');
  std::istringstream in(longest + "\n" + longest);
  std::ostringstream out;
  PipeConsole console(in, out);
  EXPECT_EQ(console.ReadLine(), longest);
  EXPECT_EQ(console.ReadLine(), longest) << "a last line without its LF";
}

// Input that gives no answer ends the program with a numbered error, the
// question shown before it.
TEST(PipeConsole, TheEndOfInputAndOverlongLinesAreErrors) {
  struct Input {
    std::string text;
    int error;
    const char* detail;
  };
  const Input inputs[] = {
      {"", kReadPastEnd, "standard input ended"},
      {std::string(PipeConsole::kMaxInputLineBytes + 1, '\0'), kOutOfTextSpace,
       "a line of standard input is longer than 65536 bytes"},
  };
  struct Read {
    const char* routine;
    std::string (*read)(PipeConsole&);
  };
  const Read reads[] = {
      {"ReadLine", [](PipeConsole& c) { return c.ReadLine(); }},
      {"WaitKey", [](PipeConsole& c) { return c.WaitKey(); }},
      {"PollKey", [](PipeConsole& c) { return c.PollKey(); }},
  };
  for (const Input& input : inputs) {
    for (const Read& read : reads) {
      SCOPED_TRACE(std::string(read.routine) + ", " + input.detail);
      std::istringstream in(input.text);
      std::ostringstream out;
      PipeConsole console(in, out);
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

}  // namespace
}  // namespace morva
