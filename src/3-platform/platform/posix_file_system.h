// The file system of the Linux side. Program names are Shift-JIS with "\" as
// the folder separator and letter case ignored, as on the original machine;
// here they become UTF-8 paths with "/" and, where no file of the exact name
// exists, the one whose name differs only in ASCII letter case. Names the
// user typed are spelled as typed (NameSpellings).
#pragma once

#include <string>
#include <string_view>

#include "file_system.h"
#include "name_spellings.h"

namespace morva {

class PosixFileSystem final : public FileSystem {
 public:
  // `spellings`, when given, must outlive the file system; the found names
  // handed to other programs are recorded there.
  explicit PosixFileSystem(NameSpellings* spellings = nullptr) : spellings_(spellings) {}
  std::unique_ptr<ByteReader> OpenForReading(std::string_view name) override;
  std::unique_ptr<ByteWriter> OpenForWriting(std::string_view name, WriteMode mode) override;
  FileIdentity Identify(std::string_view name) override;
  std::string FoundName(std::string_view name) override;
  void Remove(std::string_view name) override;

 private:
  // The one route from a name to a path.
  std::string PathOf(std::string_view name) const;

  NameSpellings* spellings_;
};

// The UTF-8 path of a Shift-JIS name without recorded spellings: every "\"
// that is a character of its own becomes "/" (the second byte of a
// double-byte character stays). Error 64 for a name with a NUL byte or a
// character without a UTF-8 form.
std::string HostPathFromName(std::string_view sjis_name);

// The path with each component that does not exist replaced by an existing
// entry of its folder that differs only in ASCII letter case (the first such
// name in byte order); components that match nothing stay as written.
std::string ResolveLetterCase(const std::string& path);

}  // namespace morva
