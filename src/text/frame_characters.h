// The machine's own frame characters, Shift-JIS 0x86A2 to 0x86BD, each two
// columns wide. They have no standard Shift-JIS mapping, so they are built
// here as bytes rather than from UTF-8 literals.
#pragma once

#include <string>

namespace morva {

// The frame character 0x86A2 + k.
inline std::string FrameCharacter(int k) {
  return std::string{static_cast<char>(0x86), static_cast<char>(0xA2 + k)};
}

// `count` copies of one frame character.
inline std::string FrameRun(int k, int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += FrameCharacter(k);
  return run;
}

// Light set: the start screen's pen box.
constexpr int kLightHorizontal = 0x00;   // 0x86A2
constexpr int kLightVertical = 0x02;     // 0x86A4
constexpr int kLightTopLeft = 0x0C;      // 0x86AE
constexpr int kLightTopRight = 0x10;     // 0x86B2
constexpr int kLightBottomLeft = 0x14;   // 0x86B6
constexpr int kLightBottomRight = 0x18;  // 0x86BA

// Heavy set: the finishing boxes.
constexpr int kHeavyHorizontal = 0x01;   // 0x86A3
constexpr int kHeavyVertical = 0x03;     // 0x86A5
constexpr int kHeavyTopLeft = 0x0F;      // 0x86B1
constexpr int kHeavyTopRight = 0x13;     // 0x86B5
constexpr int kHeavyBottomLeft = 0x17;   // 0x86B9
constexpr int kHeavyBottomRight = 0x1B;  // 0x86BD

}  // namespace morva
