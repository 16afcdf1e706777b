// A console for the preview tests: a real graphics plane, the printed texts
// with the cursor and colour they were printed at, and a count of updates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/graphics_plane.h"

namespace morva {

struct PrintedText {
  int row;
  int column;
  int color;
  std::string sjis;
  bool line;  // PrintLine rather than PrintText
};

class FakeConsole final : public Console {
 public:
  void ClearScreen() override {
    plane.Clear();
    printed.clear();
    ++clears;
  }
  void MoveCursor(int r, int c) override {
    row = r;
    column = c;
  }
  void SetTextColor(int color) override {
    text_color = color;
    plane.SetDrawColor(color % 8);
  }
  void PrintText(std::string_view sjis) override {
    printed.push_back({row, column, text_color, std::string(sjis), false});
    column += static_cast<int>(sjis.size());
  }
  void PrintLine(std::string_view sjis) override {
    printed.push_back({row, column, text_color, std::string(sjis), true});
    ++row;
    column = 1;
  }
  std::string ReadLine() override { return std::string(); }
  std::string PollKey() override { return std::string(); }
  std::string WaitKey() override { return std::string(); }
  GraphicsPlane& Plane() override { return plane; }
  void Update(bool final) override {
    ++updates;
    if (final) ++final_updates;
  }

  GraphicsPlane plane;
  std::vector<PrintedText> printed;
  int row = 1;
  int column = 1;
  int text_color = 7;
  int clears = 0;
  int updates = 0;
  int final_updates = 0;
};

}  // namespace morva
