// An in-memory console for tests: a TextScreen and a GraphicsPlane to read
// back, and a scripted keyboard. A test queues the keys first; when the
// script runs out a waiting read raises error 62, so a test never hangs.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console.h"
#include "graphics_plane.h"
#include "text_screen.h"

namespace morva {

class MemoryConsole final : public Console {
 public:
  void ClearScreen() override;
  void MoveCursor(int row, int column) override;
  void SetTextColor(int color) override;
  void PrintText(std::string_view sjis) override;
  void PrintLine(std::string_view sjis) override;
  std::string ReadLine() override;
  std::string PollKey() override;
  std::string WaitKey() override;
  GraphicsPlane& Plane() override { return plane_; }
  void Update(bool final) override;

  // Queues each Shift-JIS character of the text as a key, then return.
  void TypeLine(std::string_view sjis);
  // Queues one key: a character, "\r", "\b" or an escape sequence.
  void PressKey(std::string_view key);
  size_t KeysLeft() const { return keys_.size(); }

  TextScreen& Screen() { return screen_; }
  const TextScreen& Screen() const { return screen_; }
  // Keys refused while reading a line (a terminal rings its bell for them).
  int bells = 0;
  // Calls of Update, and how many of them were final.
  int updates = 0;
  int final_updates = 0;

 private:
  std::string NextKey(const char* routine);

  TextScreen screen_;
  GraphicsPlane plane_;
  std::deque<std::string> keys_;
};

}  // namespace morva
