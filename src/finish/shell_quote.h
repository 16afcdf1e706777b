// Quoting for the system's command interpreter (a POSIX shell), so that a
// file name reaches the started program as one argument whatever it holds.
#pragma once

#include <string>
#include <string_view>

namespace morva {

// The text in single quotes, each ' written as '\'' ; the shell acts on none
// of the characters inside.
std::string QuoteForShell(std::string_view text);

}  // namespace morva
