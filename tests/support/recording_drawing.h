// A Drawing that records every call as a line of text, such as
// "line 1100 1950 3100 3950 ffff" or "color 4", so tests compare what the
// conversion drew with a list of expected calls. Numbers are written in
// their shortest exact form.
#pragma once

#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/drawing.h"

namespace morva {

class RecordingDrawing final : public Drawing {
 public:
  void SetDrawColor(int color) override { calls.push_back("color " + std::to_string(color)); }
  void DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) override {
    calls.push_back("line " + Numbers({x1, y1, x2, y2}) + " " + Hex(pattern));
  }
  void DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) override {
    calls.push_back("box " + Numbers({x1, y1, x2, y2}) + " " + Hex(pattern));
  }
  void DrawArc(float cx, float cy, float r) override {
    calls.push_back("circle " + Numbers({cx, cy, r}));
  }
  void DrawArc(float cx, float cy, float r, float start, float end) override {
    calls.push_back("arc " + Numbers({cx, cy, r, start, end}));
  }

  std::vector<std::string> calls;

 private:
  static std::string Numbers(std::initializer_list<float> values) {
    std::string text;
    for (float value : values) {
      char buffer[32];
      const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
      if (!text.empty()) text.push_back(' ');
      text.append(buffer, result.ptr);
    }
    return text;
  }
  static std::string Hex(uint16_t pattern) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04x", pattern);
    return buffer;
  }
};

}  // namespace morva
