// Cuts the bytes a UTF-8 terminal sends into the program's keys: a
// character as Shift-JIS, return as "\r", backspace and DEL as "\b", and a
// function or cursor key as its whole escape sequence.
#pragma once

#include <optional>
#include <string>

namespace morva {

// Takes the first key off the front of `bytes`. Returns nullopt when the
// bytes there are only the start of a key and more may follow; with
// `idle` (nothing more is waiting) a lone escape is the escape key and a
// cut sequence is taken as it stands. A character without a Shift-JIS
// form, or bytes that are not UTF-8, come back behind an escape, so no
// answer takes them for a character.
std::optional<std::string> TakeKey(std::string& bytes, bool idle);

}  // namespace morva
