// StreamConsole: Shift-JIS output as UTF-8 lines on a stream; no keyboard.
#include "platform/stream_console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/error_number_of.h"
#include "text/encoding.h"

namespace morva {
namespace {

// A stream in memory whose text is read back after the console is gone.
struct MemoryStream {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  ~MemoryStream() {
    std::fclose(file);
    std::free(buffer);
  }
  std::string Text() {
    std::fflush(file);
    return std::string(buffer, size);
  }
};

TEST(StreamConsoleTest, WritesLinesAsUtf8) {
  MemoryStream stream;
  {
    StreamConsole console(stream.file);
    console.PrintText(Sjis("変換"));
    console.PrintLine(Sjis("中"));
    console.SetTextColor(3);      // nothing pending: no empty line
    console.MoveCursor(5, 1);
    console.PrintText("A");
    console.MoveCursor(6, 1);     // ends the pending "A"
    console.PrintLine("");
    console.PrintText("tail");    // written when the console goes
  }
  EXPECT_EQ(stream.Text(), "変換中\nA\n\ntail\n");
}

TEST(StreamConsoleTest, ControlCharactersOfNamesAreShownVisibly) {
  MemoryStream stream;
  {
    StreamConsole console(stream.file);
    console.PrintLine("morva: plot file 'X\x1b[31mRED.V5' cannot be opened");
    console.PrintText("\x1b]0;title\x07");
  }
  EXPECT_EQ(stream.Text(), "morva: plot file 'X?[31mRED.V5' cannot be opened\n?]0;title?\n");
}

TEST(StreamConsoleTest, HasNoKeyboard) {
  MemoryStream stream;
  StreamConsole console(stream.file);
  EXPECT_EQ(ErrorNumberOf([&] { console.ReadLine(); }), 62);
  EXPECT_EQ(ErrorNumberOf([&] { console.PollKey(); }), 62);
  EXPECT_EQ(ErrorNumberOf([&] { console.WaitKey(); }), 62);
  console.SetTextColor(12);
  EXPECT_EQ(console.Plane().DrawColor(), 4);
}

}  // namespace
}  // namespace morva
