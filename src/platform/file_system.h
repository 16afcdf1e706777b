// Files by name. A name carries both spellings (FileName); an implementation
// opens the host spelling, all through one route from a name to a path.
// Every failure is raised as a MorvaError with the error number of the
// operating-system cause (53 no such file, 76 no such folder, 75 no
// permission or a file that exists where a new one was to be made, 70
// read-only, 61 disk full, 57 I/O error, 64 name too long).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "text/error.h"
#include "text/file_name.h"

namespace morva {

// A file open for reading, as a stream of bytes.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  // Up to `size` bytes into `buffer`; 0 at the end of the file.
  virtual size_t Read(char* buffer, size_t size) = 0;
  // Up to `size` bytes from file offset `offset` on, without moving the
  // position Read goes on from; 0 at the end of the file. Plot files are
  // regular files, which the conversion reads back where a token was too
  // long to hold; a reader that cannot raises error 57.
  virtual size_t ReadAt(uint64_t offset, char* buffer, size_t size);
};

// A file open for writing, whole or absent: what is written stays out of
// sight until Close puts it under its name at once, so a reader never sees
// a part of it and the earlier file of that name stays as it was until
// then. A writer destroyed without Close or KeepPartial leaves nothing (the
// earlier file as it was, or none).
class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  virtual void Write(const char* data, size_t size) = 0;
  // Writes the parts one after the other, as Write would; a file layer may
  // take them in one call, which costs the system less than one a part.
  virtual void WriteParts(std::span<const std::string_view> parts) {
    for (const std::string_view part : parts) Write(part.data(), part.size());
  }
  // Writes out what is held back and lets go of the open file, raising a
  // write failure as Close would; Close then only puts the file under its
  // name. For a caller that puts files under their names elsewhere.
  virtual void Finish() {}
  // Puts the file under its name. A failure (a full disk, a file made
  // meanwhile where a new one was to be made) is raised, and the earlier
  // file stays as it was.
  virtual void Close() = 0;
  // After an error elsewhere: puts what was written so far under the name,
  // as far as the file layer takes it, and raises nothing.
  virtual void KeepPartial() = 0;
};

enum class FileKind {
  kMissing,  // nothing of that name (its folder may be missing too)
  kRegular,
  kFolder,
  kOther,  // a named pipe, socket or device: no plot file
};

// The file a name resolves to, so that two names of one file are told
// to be the same: an existing file by its device and inode, a missing one
// by its folder and its own name. The folder is told by its device and
// inode where it exists, so two paths of one folder (a bind mount, a link
// on the way) make one missing file; a missing folder by its path.
struct FileIdentity {
  FileKind kind = FileKind::kMissing;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;   // of a regular file: its length in bytes
  std::string folder;  // of a missing file: the folder it would be made in
  std::string name;    // of a missing file: its own name there
  // Of a missing file whose folder exists: that folder's device and inode.
  bool folder_found = false;
  uint64_t folder_device = 0;
  uint64_t folder_inode = 0;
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
  kReplace,    // created, or replaced when it exists (its permission bits kept;
               // a link's target is replaced, the link stays)
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<ByteReader> OpenForReading(const FileName& name) = 0;
  // As OpenForReading, for a file that must be a regular file: none (a null
  // pointer) when the name reaches a named pipe, a device, a socket or a
  // folder, told without reading it, so nothing waits for a pipe's writer
  // or reads a device without end. This one tells it from Identify first;
  // a file system that can check the file it opened does so.
  virtual std::unique_ptr<ByteReader> OpenRegularFileForReading(const FileName& name);
  virtual std::unique_ptr<ByteWriter> OpenForWriting(const FileName& name, WriteMode mode) = 0;
  // What the name resolves to now; a name that cannot be mapped raises its
  // error, other failures show as kMissing with a write_error.
  virtual FileIdentity Identify(const FileName& name) = 0;
  // The name as it is found on the file system: its host spelling is the
  // path that is opened, for handing to another program.
  virtual FileName FoundName(const FileName& name) = 0;
  // Removes a file this program wrote and could not finish; a failure is
  // no error, as there is nothing more to save.
  virtual void Remove(const FileName& name) = 0;
  // Whether threads may call it and use its readers and writers at once;
  // else a caller with threads makes one call at a time.
  virtual bool SafeForThreads() const { return false; }
};

// Error 64 for a name that can open no file (FileName::Unusable).
void RaiseIfUnusable(const FileName& name);

// Whether the file opens for reading: none when it does (it is closed again
// at once), else the error the open raised.
std::optional<MorvaError> OpenForReadingError(FileSystem& files, const FileName& name);

}  // namespace morva
