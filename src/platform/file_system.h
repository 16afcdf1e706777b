// Files by name. Names are Shift-JIS inside the program; an implementation
// maps them to its own file system. Every failure is raised as a MorvaError
// with the error number of the operating-system cause (53 no such file,
// 76 no such folder, 75 no permission, 70 read-only, 61 disk full, 57 I/O
// error, 64 name too long).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<ByteReader> OpenForReading(std::string_view name) = 0;
  // Created, or emptied when it exists.
  virtual std::unique_ptr<ByteWriter> OpenForWriting(std::string_view name) = 0;
};

}  // namespace morva
