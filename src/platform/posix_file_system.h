// The file system of the Linux side. Program names are Shift-JIS with "\" as
// the folder separator and letter case ignored, as on the original machine;
// here they become UTF-8 paths with "/" and, where no file of the exact name
// exists, the one whose name differs only in ASCII letter case.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace morva {

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<ByteReader> OpenForReading(std::string_view name) override;
  std::unique_ptr<ByteWriter> OpenForWriting(std::string_view name) override;
};

// The UTF-8 path of a Shift-JIS name: every "\" that is a character of its
// own becomes "/" (the second byte of a double-byte character stays). Error
// 64 for a name with a NUL byte or a character without a UTF-8 form.
std::string HostPathFromName(std::string_view sjis_name);

// The path with each component that does not exist replaced by an existing
// entry of its folder that differs only in ASCII letter case (the first such
// name in byte order); components that match nothing stay as written.
std::string ResolveLetterCase(const std::string& path);

}  // namespace morva
