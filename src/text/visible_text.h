// Text that cannot drive a terminal: what the program prints of a file name
// or of a file's content shows a control character (C0, DEL, C1) or a byte
// that is not UTF-8 as "?", so no escape sequence reaches the terminal.
#pragma once

#include <string>
#include <string_view>

namespace morva {

// UTF-8 as it may be shown; valid characters other than controls stay.
std::string VisibleUtf8(std::string_view utf8);
// Shift-JIS as UTF-8 that may be shown.
std::string VisibleText(std::string_view sjis);
// UTF-8 as Shift-JIS that may be shown, for a screen of Shift-JIS cells: a
// character without a Shift-JIS form shows as "?" too.
std::string VisibleSjis(std::string_view utf8);

}  // namespace morva
