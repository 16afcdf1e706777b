// The plot files named in a list (--files-from): one name a line, or each
// ended by a NUL byte (--null), as host spellings like the operands. The
// list is read in blocks, never whole; every name must be held for the
// checks that run before anything is written, so the names are bounded in
// length and number.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "text/file_name.h"

namespace morva {

// The longest name taken, in bytes, and the most names of one list.
constexpr size_t kMaxListedNameBytes = 4095;  // PATH_MAX less its NUL
constexpr size_t kMaxListedNames = 4'000'000;

// Adds the names of `list` (called `shown` in messages) to `names`, in
// their order; empty lines (or empty names between NUL bytes) are skipped,
// and with line ends a CR before the LF is kept as part of the name. Empty
// text when every name was taken, else the message, which names the line
// (or the name's number).
std::string ReadNameList(ByteReader& list, const std::string& shown, bool null_separated,
                         std::vector<FileName>& names);

}  // namespace morva
