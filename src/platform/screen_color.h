// The console's colour numbers by name: the eight colours (bit 0 blue,
// bit 1 green, bit 2 red), to which reverse video and blinking add.
#pragma once

namespace morva {

enum class ScreenColor : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kYellow = 6,
  kWhite = 7,
};

// What may be added to a colour, either or both.
constexpr int kReverseVideo = 8;
constexpr int kBlinking = 16;

// The number Console::SetTextColor takes for `color` shown with
// `attributes`.
constexpr int TextColor(ScreenColor color, int attributes = 0) {
  return static_cast<int>(color) + attributes;
}

}  // namespace morva
