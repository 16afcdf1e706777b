// Files by name. Names are Shift-JIS inside the program; an implementation
// maps them to its own file system, all through one route from a name to a
// path. Every failure is raised as a MorvaError with the error number of the
// operating-system cause (53 no such file, 76 no such folder, 75 no
// permission or a file that exists where a new one was to be made, 70
// read-only, 61 disk full, 57 I/O error, 64 name too long).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/error.h"

namespace morva {

// A file open for reading, as a stream of bytes.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  // Up to `size` bytes into `buffer`; 0 at the end of the file.
  virtual size_t Read(char* buffer, size_t size) = 0;
};

// A file open for writing. Close must be called to learn whether the last
// bytes reached the file; a writer destroyed without Close closes silently.
class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  virtual void Write(const char* data, size_t size) = 0;
  virtual void Close() = 0;
};

enum class FileKind {
  kMissing,  // nothing of that name (its folder may be missing too)
  kRegular,
  kFolder,
  kOther,  // a named pipe, socket or device: no plot file
};

// The file a name resolves to, so that two spellings of one file are told
// to be the same: an existing file by its device and inode, a missing one
// by its resolved folder and its own name.
struct FileIdentity {
  FileKind kind = FileKind::kMissing;
  uint64_t device = 0;
  uint64_t inode = 0;
  std::string folder;  // of a missing file: the folder it would be made in
  std::string name;    // of a missing file: its own name there
  // 0 when the file could be written (an existing one replaced, a missing
  // one made), else the error number opening it for writing would raise.
  int write_error = 0;
};

// Whether writing one name could change the file of the other. Two missing
// names are one file when their own names differ only in ASCII letter case,
// as the file layer's letter-case fallback would make them one.
bool SameFile(const FileIdentity& a, const FileIdentity& b);
// A text that is equal for two identities exactly when they are the same
// file, for finding such pairs among many by sorting or hashing.
std::string FileKey(const FileIdentity& identity);

enum class WriteMode {
  kCreateNew,  // the file must not exist; one made meanwhile is never replaced
  kReplace,    // created, or emptied when it exists
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<ByteReader> OpenForReading(std::string_view name) = 0;
  virtual std::unique_ptr<ByteWriter> OpenForWriting(std::string_view name, WriteMode mode) = 0;
  // What the name resolves to now; a name that cannot be mapped raises its
  // error, other failures show as kMissing with a write_error.
  virtual FileIdentity Identify(std::string_view name) = 0;
  // The name of the file as it is found on the file system (the path that
  // was opened), for handing to another program.
  virtual std::string FoundName(std::string_view name) = 0;
  // Removes a file this program wrote and could not finish; a failure is
  // no error, as there is nothing more to save.
  virtual void Remove(std::string_view name) = 0;
};

// Whether the file opens for reading: none when it does (it is closed again
// at once), else the error the open raised.
std::optional<MorvaError> OpenForReadingError(FileSystem& files, std::string_view name);

}  // namespace morva
