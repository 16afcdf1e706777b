// The console: the 80 x 25 text screen in front of the 640 x 400 graphics
// plane, and the keyboard. Stages talk only to this interface; the terminal,
// a pipe and the tests' in-memory screen implement it.
#pragma once

#include <string>
#include <string_view>

namespace morva {

class GraphicsPlane;

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

class Console {
 public:
  virtual ~Console() = default;

  // Blank text cells without colour and a black graphics plane; the text
  // colour stays.
  virtual void ClearScreen() = 0;
  // Rows and columns count from 1.
  virtual void MoveCursor(int row, int column) = 0;
  // 0..7 the colours, +8 reverse video, +16 blinking; also sets the drawing
  // colour of the graphics plane to color % 8.
  virtual void SetTextColor(int color) = 0;
  // Shift-JIS text at the cursor; PrintLine then moves to the next row's start.
  virtual void PrintText(std::string_view sjis) = 0;
  virtual void PrintLine(std::string_view sjis) = 0;
  // One line from the keyboard, echoed at the cursor, ended by return; the
  // text as typed, Shift-JIS.
  virtual std::string ReadLine() = 0;
  // The waiting key (one or two bytes), or empty text when none is waiting.
  virtual std::string PollKey() = 0;
  // Waits for a key without spinning; same result as polling until a key.
  virtual std::string WaitKey() = 0;

  // The graphics plane behind the text.
  virtual GraphicsPlane& Plane() = 0;
  // Tells the display that the plane changed; a terminal may show it at a
  // limited rate. `final` asks for the picture to be shown now.
  virtual void Update(bool final) { (void)final; }
};

}  // namespace morva
