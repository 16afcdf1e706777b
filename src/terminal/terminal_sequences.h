// Every escape sequence the program writes to a terminal, in one place:
// the screen switch, the cursor, colours, the kitty picture erase and the
// questions asked at the start. The sequences that a signal handler writes
// are plain character arrays, so it can pass them to write(2) as they are.
// Pictures themselves come whole from their encoders (sixel_picture,
// kitty_picture).
#pragma once

#include <cstdint>
#include <string>

namespace morva {

inline constexpr char kResetStyle[] = "\x1b[0m";
inline constexpr char kHideCursor[] = "\x1b[?25l";
inline constexpr char kShowCursor[] = "\x1b[?25h";
inline constexpr char kEraseScreen[] = "\x1b[2J";
inline constexpr char kCursorHome[] = "\x1b[H";
inline constexpr char kAlternateScreen[] = "\x1b[?1049h";
inline constexpr char kBell[] = "\a";

// The program's screen: the alternate screen, the cursor hidden, colours
// off, every cell blank.
inline constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
// The user's screen back: colours off, the cursor shown, the main screen.
inline constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
// Removes every kitty picture (kitty keeps pictures apart from the text).
inline constexpr char kKittyEraseImages[] = "\x1b_Ga=d\x1b\\";

// The kitty graphics query (a one-pixel image that is only checked), the
// cell size and the text area size in pixels, then the primary device
// attributes. Every terminal answers the last one, and answers in order,
// so its reply ends the wait.
inline constexpr char kTerminalQuery[] =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[c";

// Moves the cursor to a cell, counted from 1.
void AppendCursorMove(std::string& out, int row, int column);

// Sets every attribute of the cells written next: ANSI colours 0..7 for
// the text and its background, reverse video, blinking.
void AppendCellStyle(std::string& out, uint8_t fg, uint8_t bg, bool reverse, bool blink);

}  // namespace morva
