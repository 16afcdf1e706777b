// Whole-screen comparison: every cell of the 80 x 25 text screen, its
// character and its colour, against an expected screen kept as a text file,
// so that a stray write anywhere on the screen fails the test.
//
// The file holds 25 rows of text (UTF-8; a double-byte character takes two
// columns, the frame characters are U+2500 + k), then 25 rows of colours,
// one character a column: '.' or '0' for colour 0, '1' to '9', then 'a' to
// 'v' for 10 to 31. Rows may stop early: the rest is blank in colour 0.
// Lines that begin with '#' are comments.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/text_screen.h"

namespace morva {

// `fixture` is the file's path below the source tree's tests folder. On a
// difference the message lists each differing cell (row, column, expected,
// got) and then the whole screen as shown, in the file's own form.
::testing::AssertionResult ScreenMatches(const TextScreen& screen, const std::string& fixture);

// The screen in the form of an expected-screen file.
std::string ScreenAsFixture(const TextScreen& screen);

}  // namespace morva
