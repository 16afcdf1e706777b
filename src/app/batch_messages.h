// The batch mode's messages: composed in UTF-8, so a name shows as the user
// typed it (its host spelling) and a Shift-JIS value as its characters, each
// with control characters made visible, each on its own line after the
// program's name.
#pragma once

#include <string>
#include <string_view>

#include "platform/message_sink.h"
#include "text/error.h"
#include "text/file_name.h"

namespace morva {

// "morva: " and the message (UTF-8), on its own line.
void Say(MessageSink& messages, const std::string& utf8);

// A name in single quotes, as it was typed or found.
std::string Quoted(const FileName& name);
// A Shift-JIS value (an answer, a GRA line) in single quotes.
std::string QuotedText(std::string_view sjis);

// Why typed text names no file, as FileName::FromTyped refuses it: "is no
// UTF-8 text" or "has a character without a Shift-JIS form".
const char* NameFlaw(std::string_view typed);

// The message of an error number, and the same with the operating system's
// detail.
std::string ErrorText(int number);
std::string Describe(const MorvaError& error);

}  // namespace morva
