// An in-memory console for tests: a screen model (its TextScreen and
// GraphicsPlane) to read back, and a scripted keyboard. A test queues the keys first; when the
// script runs out a waiting read raises error 62, so a test never hangs.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/graphics_plane.h"
#include "platform/screen_model.h"
#include "platform/text_screen.h"

namespace morva {

class MemoryConsole final : public Console {
 public:
  void ClearScreen() override { screen_.ClearScreen(); }
  void MoveCursor(int row, int column) override { screen_.MoveCursor(row, column); }
  void SetTextColor(int color) override { screen_.SetTextColor(color); }
  void PrintText(std::string_view sjis) override { screen_.PrintText(sjis); }
  void PrintLine(std::string_view sjis) override { screen_.PrintLine(sjis); }
  FileName ReadTypedLine() override;
  std::string PollKey() override;
  std::string WaitKey() override;
  GraphicsPlane& Plane() override { return screen_.plane; }
  void Update(bool final) override;

  // Queues each Shift-JIS character of the text as a key, then return.
  void TypeLine(std::string_view sjis);
  // Queues each character of UTF-8 text as the key a terminal gives for it
  // (its Shift-JIS form, typed as these bytes), then return.
  void TypeHostLine(std::string_view utf8);
  // Queues one key: a character, "\r", "\b" or an escape sequence.
  void PressKey(std::string_view key);
  size_t KeysLeft() const { return keys_.size(); }

  TextScreen& Screen() { return screen_.text; }
  const TextScreen& Screen() const { return screen_.text; }
  // Keys refused while reading a line (a terminal rings its bell for them).
  int bells = 0;
  // Calls of Update, and how many of them were final.
  int updates = 0;
  int final_updates = 0;

 private:
  struct Key {
    std::string key;
    std::string typed;  // the bytes typed for it, or empty
  };
  Key NextKey(const char* routine);

  ScreenModel screen_;
  std::deque<Key> keys_;
};

}  // namespace morva
