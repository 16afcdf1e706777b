// The batch mode's messages: composed in Shift-JIS, as the console expects
// (the fixed parts are ASCII, which reads the same in both encodings), each
// on its own line after the program's name.
#pragma once

#include <string>

#include "platform/console.h"
#include "text/error.h"

namespace morva {

// "morva: " and the message, on its own line.
void Say(Console& messages, const std::string& sjis);

// A name in single quotes.
std::string Quoted(const std::string& sjis);

// The message of an error number with the operating system's detail.
std::string Describe(const MorvaError& error);

}  // namespace morva
