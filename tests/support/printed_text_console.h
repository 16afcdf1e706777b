// A console without a keyboard that keeps what is printed: `text` all of it
// in order with a new line after each PrintLine, `lines` one entry per
// PrintLine with the PrintText before it joined in, and `pending` what
// PrintText left after the last PrintLine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/graphics_plane.h"

namespace morva {

class PrintedTextConsole final : public Console {
 public:
  void ClearScreen() override {}
  void MoveCursor(int, int) override {}
  void SetTextColor(int) override {}
  void PrintText(std::string_view sjis) override {
    text += sjis;
    pending += sjis;
  }
  void PrintLine(std::string_view sjis) override {
    text += std::string(sjis) + "\n";
    lines.push_back(pending + std::string(sjis));
    pending.clear();
  }
  // Messages in UTF-8 are kept as they are.
  void PrintUtf8Line(std::string_view utf8) override { PrintLine(utf8); }
  FileName ReadTypedLine() override { return FileName(); }
  std::string PollKey() override { return ""; }
  std::string WaitKey() override { return ""; }
  GraphicsPlane& Plane() override { return plane; }

  std::string text;
  std::vector<std::string> lines;
  std::string pending;
  GraphicsPlane plane;
};

}  // namespace morva
