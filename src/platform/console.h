// The console: the 80 x 25 text screen in front of the 640 x 400 graphics
// plane, and the keyboard. Stages talk only to this interface; the terminal,
// a pipe and the tests' in-memory screen implement it. The preview sees it
// only as a PreviewScreen.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/message_sink.h"
#include "platform/preview_screen.h"
#include "text/file_name.h"
#include "text/visible_text.h"

namespace morva {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

class Console : public PreviewScreen, public MessageSink {
 public:
  // Also: ClearScreen, Plane and Update, as a PreviewScreen.

  // Rows and columns count from 1.
  virtual void MoveCursor(int row, int column) = 0;
  // 0..7 the colours, +8 reverse video, +16 blinking; also sets the drawing
  // colour of the graphics plane to color % 8.
  virtual void SetTextColor(int color) = 0;
  // Shift-JIS text at the cursor; PrintLine then moves to the next row's start.
  virtual void PrintText(std::string_view sjis) = 0;
  virtual void PrintLine(std::string_view sjis) = 0;
  // A line of UTF-8 text, such as a message that names files as they were
  // typed; a screen of Shift-JIS cells shows what has no such form as "?".
  void PrintUtf8Line(std::string_view utf8) override { PrintLine(VisibleSjis(utf8)); }
  // One line from the keyboard, echoed at the cursor, ended by return: the
  // text as typed, in both spellings, as the name it may be (prompts 1 and
  // 2). A line of which characters were left out is FileName::LeftOut.
  virtual FileName ReadTypedLine() = 0;
  // The line's Shift-JIS text, for the answers that are no names.
  std::string ReadLine() { return ReadTypedLine().Sjis(); }
  // The waiting key (one or two bytes), or empty text when none is waiting.
  virtual std::string PollKey() = 0;
  // Waits for a key without spinning; same result as polling until a key.
  virtual std::string WaitKey() = 0;

  void PrintTitles(int color, std::span<const std::string_view> lines) override {
    SetTextColor(color);
    for (size_t i = 0; i < lines.size(); ++i) {
      MoveCursor(static_cast<int>(i) + 1, 1);
      PrintLine(lines[i]);
    }
  }
};

}  // namespace morva
