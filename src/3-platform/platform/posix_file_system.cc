// FileSystem over POSIX calls: buffered reads and writes with read(2) and
// write(2), every failure raised as the program's numbered error with the
// path and the system's text as detail.
#include "posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "os_error.h"
#include "text/encoding.h"
#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// Large enough that a 200 MB plot file costs a few thousand system calls.
constexpr size_t kBufferSize = 64 * 1024;

[[noreturn]] void RaiseFileError(int number, int errno_value, std::string_view routine,
                                 const std::string& path) {
  RaiseError(number, routine, path + ": " + std::strerror(errno_value));
}

[[noreturn]] void RaiseErrno(int errno_value, std::string_view routine, const std::string& path) {
  RaiseFileError(ErrorNumberFromErrno(errno_value), errno_value, routine, path);
}

// A missing file is 53 when its folder exists and 76 when a folder on the
// way is missing.
// The folder a path names its file in: "." for a bare name.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

[[noreturn]] void RaiseOpenError(int errno_value, const std::string& path) {
  if (errno_value != ENOENT) RaiseErrno(errno_value, "Open", path);
  const std::string folder = FolderOf(path);
  struct stat info;
  const bool folder_exists = stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  RaiseFileError(folder_exists ? kFileNotFound : kPathNotFound, errno_value, "Open", path);
}

int WriteError(int errno_value) { return errno_value == 0 ? 0 : ErrorNumberFromErrno(errno_value); }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

bool EntryExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The first name in byte order in `folder` that equals `component` but for
// ASCII letter case.
std::optional<std::string> FindCaseVariant(const std::string& folder, std::string_view component) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!EqualIgnoringAsciiCase(name, component)) continue;
    if (!best || name < *best) best = std::string(name);
  }
  closedir(dir);
  return best;
}

class PosixReader final : public ByteReader {
 public:
  PosixReader(int fd, std::string path) : fd_(fd), path_(std::move(path)), buffer_(kBufferSize) {}
  ~PosixReader() override { close(fd_); }
  PosixReader(const PosixReader&) = delete;
  PosixReader& operator=(const PosixReader&) = delete;

  size_t Read(char* out, size_t size) override {
    if (size == 0) return 0;
    if (start_ == end_) {
      // Large requests go straight to the caller's buffer.
      if (size >= kBufferSize) return ReadSome(out, size);
      start_ = 0;
      end_ = ReadSome(buffer_.data(), buffer_.size());
    }
    const size_t n = std::min(size, end_ - start_);
    std::memcpy(out, buffer_.data() + start_, n);
    start_ += n;
    return n;
  }

 private:
  size_t ReadSome(char* out, size_t size) {
    for (;;) {
      const ssize_t n = read(fd_, out, size);
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) RaiseErrno(errno, "Read", path_);
    }
  }

  int fd_;
  std::string path_;
  std::vector<char> buffer_;
  size_t start_ = 0;
  size_t end_ = 0;
};

class PosixWriter final : public ByteWriter {
 public:
  PosixWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
    buffer_.reserve(kBufferSize);
  }
  // Without Close the buffered bytes are written if they can be, silently:
  // on the error path the partial file is kept.
  ~PosixWriter() override {
    if (!open_) return;
    WriteAll(buffer_.data(), buffer_.size(), /*raise=*/false);
    close(fd_);
  }
  PosixWriter(const PosixWriter&) = delete;
  PosixWriter& operator=(const PosixWriter&) = delete;

  void Write(const char* data, size_t size) override {
    if (!open_) RaiseError(kBadFileNameOrNumber, "Write");
    if (buffer_.size() + size > kBufferSize) Flush();
    if (size >= kBufferSize) {
      WriteAll(data, size, /*raise=*/true);
    } else {
      buffer_.insert(buffer_.end(), data, data + size);
    }
  }

  void Close() override {
    if (!open_) return;
    open_ = false;
    try {
      Flush();
    } catch (const MorvaError&) {
      close(fd_);
      throw;
    }
    if (close(fd_) != 0) RaiseErrno(errno, "Close", path_);
  }

 private:
  void Flush() {
    std::vector<char> pending;
    pending.swap(buffer_);
    buffer_.reserve(kBufferSize);
    WriteAll(pending.data(), pending.size(), /*raise=*/true);
  }

  // Loops over partial writes; after a failure nothing more is written, so
  // the file never gets a gap.
  void WriteAll(const char* data, size_t size, bool raise) {
    while (size > 0 && failure_ == 0) {
      const ssize_t n = write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = n < 0 ? errno : ENOSPC;
        break;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    if (failure_ != 0 && raise) RaiseErrno(failure_, "Write", path_);
  }

  int fd_;
  std::string path_;
  std::vector<char> buffer_;
  bool open_ = true;
  int failure_ = 0;  // errno of the first failed write
};

}  // namespace

std::string HostPathFromName(std::string_view sjis_name) {
  return NameSpellings().HostPath(sjis_name);
}

std::string ResolveLetterCase(const std::string& path) {
  std::string resolved;
  size_t pos = 0;
  while (pos < path.size()) {
    if (path[pos] == '/') {
      resolved += '/';
      ++pos;
      continue;
    }
    const size_t end = std::min(path.find('/', pos), path.size());
    const std::string_view component = std::string_view(path).substr(pos, end - pos);
    const std::string exact = resolved + std::string(component);
    if (component == "." || component == ".." || EntryExists(exact)) {
      resolved = exact;
    } else if (std::optional<std::string> variant = FindCaseVariant(resolved, component)) {
      resolved += *variant;
    } else {
      // Nothing further down can exist; the rest stays as written.
      return resolved + path.substr(pos);
    }
    pos = end;
  }
  return resolved;
}

// Files are opened without blocking, so a named pipe without a peer never
// hangs the open (a writer then gets ENXIO); reads and writes block again.
static void ClearNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

std::string PosixFileSystem::PathOf(std::string_view name) const {
  return ResolveLetterCase(spellings_ != nullptr ? spellings_->HostPath(name)
                                                 : HostPathFromName(name));
}

std::unique_ptr<ByteReader> PosixFileSystem::OpenForReading(std::string_view name) {
  const std::string path = PathOf(name);
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseOpenError(errno, path);
  ClearNonBlocking(fd);
  // A folder opens for reading under POSIX but is no file to read.
  struct stat info;
  const int cause = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
  if (cause != 0) {
    close(fd);
    RaiseErrno(cause, "Open", path);
  }
  return std::make_unique<PosixReader>(fd, path);
}

std::unique_ptr<ByteWriter> PosixFileSystem::OpenForWriting(std::string_view name, WriteMode mode) {
  const std::string path = PathOf(name);
  const int how = mode == WriteMode::kCreateNew ? O_CREAT | O_EXCL : O_CREAT | O_TRUNC;
  int fd;
  do {
    fd = open(path.c_str(), O_WRONLY | how | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseOpenError(errno, path);
  ClearNonBlocking(fd);
  return std::make_unique<PosixWriter>(fd, path);
}

FileIdentity PosixFileSystem::Identify(std::string_view name) {
  const std::string path = PathOf(name);
  FileIdentity identity;
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    if (S_ISREG(info.st_mode)) {
      identity.kind = FileKind::kRegular;
      identity.write_error = WriteError(access(path.c_str(), W_OK) == 0 ? 0 : errno);
    } else if (S_ISDIR(info.st_mode)) {
      identity.kind = FileKind::kFolder;
      identity.write_error = kPathAccessError;
    } else {
      identity.kind = FileKind::kOther;
    }
    return identity;
  }
  const int cause = errno;
  const std::string folder = FolderOf(path);
  identity.name = path.substr(folder == "." ? 0 : folder.size());
  char resolved[PATH_MAX];
  if (realpath(folder.c_str(), resolved) == nullptr) {
    identity.folder = folder;
    identity.write_error = errno == ENOENT || errno == ENOTDIR ? kPathNotFound : WriteError(errno);
    return identity;
  }
  identity.folder = resolved;
  if (cause != ENOENT) {
    identity.write_error = WriteError(cause);
  } else if (access(resolved, W_OK | X_OK) != 0) {
    identity.write_error = WriteError(errno);
  }
  return identity;
}

std::string PosixFileSystem::FoundName(std::string_view name) {
  const std::string path = PathOf(name);
  std::optional<std::string> sjis =
      spellings_ != nullptr ? spellings_->Convert(path) : Utf8ToSjis(path);
  return sjis ? *sjis : std::string(name);
}

void PosixFileSystem::Remove(std::string_view name) {
  try {
    unlink(PathOf(name).c_str());
  } catch (const MorvaError&) {
    // A name that maps to no path names no file to remove.
  }
}

}  // namespace morva
