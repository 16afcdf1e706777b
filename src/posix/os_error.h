// Operating-system failures as the program's numbered errors.
#pragma once

#include <string_view>

namespace morva {

// The error number for an errno value: 53 no such file, 76 no such folder,
// 75 no permission, 70 read-only file system, 61 disk full, 57 I/O error,
// 64 name too long.
int ErrorNumberFromErrno(int errno_value);

// Raises the MorvaError for errno_value, with strerror's text as detail.
[[noreturn]] void RaiseOsError(int errno_value, std::string_view routine);

}  // namespace morva
