// A console for tests that keeps a copy of the text screen each time the
// program waits for the user (a key or a line), so a test can see what was
// shown while it waited, e.g. a message that is wiped after the key.
#pragma once

#include <string>
#include <vector>

#include "fakes/memory_console.h"
#include "platform/text_screen.h"

namespace morva {

class SnapshotConsole final : public Console {
 public:
  void ClearScreen() override {
    inner.ClearScreen();
    ++clears;
  }
  void MoveCursor(int row, int column) override { inner.MoveCursor(row, column); }
  void SetTextColor(int color) override { inner.SetTextColor(color); }
  void PrintText(std::string_view sjis) override { inner.PrintText(sjis); }
  void PrintLine(std::string_view sjis) override { inner.PrintLine(sjis); }
  FileName ReadTypedLine() override {
    line_waits.push_back(inner.Screen());
    return inner.ReadTypedLine();
  }
  std::string PollKey() override { return inner.PollKey(); }
  std::string WaitKey() override {
    key_waits.push_back(inner.Screen());
    return inner.WaitKey();
  }
  GraphicsPlane& Plane() override { return inner.Plane(); }
  void Update(bool final) override { inner.Update(final); }

  const TextScreen& Screen() const { return inner.Screen(); }

  MemoryConsole inner;
  std::vector<TextScreen> key_waits;   // the screen at each key wait
  std::vector<TextScreen> line_waits;  // the screen at each line read
  int clears = 0;
};

}  // namespace morva
