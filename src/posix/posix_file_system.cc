// FileSystem over POSIX calls: buffered reads with read(2), outputs through
// a temporary file and a rename (posix_output_file.h), every failure raised
// as the program's numbered error with the path and the system's text as
// detail.
#include "posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "posix/os_error.h"
#include "posix/posix_output_file.h"
#include "text/error.h"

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

class PosixReader final : public ByteReader {
 public:
  PosixReader(int fd, std::string path) : fd_(fd), path_(std::move(path)), buffer_(kBufferSize) {}
  ~PosixReader() override { close(fd_); }
  bool IsRegularFile() const {
    struct stat info;
    return fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  }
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

  size_t ReadAt(uint64_t offset, char* out, size_t size) override {
    for (;;) {
      const ssize_t n = pread(fd_, out, size, static_cast<off_t>(offset));
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) RaiseErrno(errno, "Read", path_);
    }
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

}  // namespace

// Files are opened without blocking, so a named pipe without a peer never
// hangs the open (a writer then gets ENXIO); reads and writes block again.
static void ClearNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

std::string PosixFileSystem::PathOf(const FileName& name, bool reading) {
  RaiseIfUnusable(name);
  return names_->Resolve(name.Host(), reading);
}

// The file at `path`, open for reading.
static std::unique_ptr<PosixReader> OpenReader(const std::string& path) {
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

std::unique_ptr<ByteReader> PosixFileSystem::OpenForReading(const FileName& name) {
  return OpenReader(PathOf(name, /*reading=*/true));
}

std::unique_ptr<ByteReader> PosixFileSystem::OpenRegularFileForReading(const FileName& name) {
  // Told before the open, which a device may act on, and again of the file
  // opened, which may have replaced the one looked at.
  const std::string path = PathOf(name, /*reading=*/true);
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return nullptr;
  std::unique_ptr<PosixReader> reader = OpenReader(path);
  if (!reader->IsRegularFile()) return nullptr;
  return reader;
}

std::unique_ptr<ByteWriter> PosixFileSystem::OpenForWriting(const FileName& name, WriteMode mode) {
  return OpenOutputFile(PathOf(name), mode, names_);
}

FileIdentity PosixFileSystem::Identify(const FileName& name) {
  const std::string path = PathOf(name);
  FileIdentity identity;
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    if (S_ISREG(info.st_mode)) {
      identity.kind = FileKind::kRegular;
      identity.size = static_cast<uint64_t>(info.st_size);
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
  // The folder's device and inode: another path of it, through a bind
  // mount say, resolves to another text but to the same folder.
  struct stat folder_info;
  if (stat(resolved, &folder_info) == 0) {
    identity.folder_found = true;
    identity.folder_device = static_cast<uint64_t>(folder_info.st_dev);
    identity.folder_inode = static_cast<uint64_t>(folder_info.st_ino);
  }
  if (cause != ENOENT) {
    identity.write_error = WriteError(cause);
  } else if (access(resolved, W_OK | X_OK) != 0) {
    identity.write_error = WriteError(errno);
  }
  return identity;
}

FileName PosixFileSystem::FoundName(const FileName& name) {
  return name.WithLetterCase(PathOf(name));
}

void PosixFileSystem::Remove(const FileName& name) {
  try {
    const std::string path = PathOf(name);
    if (unlink(path.c_str()) == 0) names_->Removed(path);
  } catch (const MorvaError&) {
    // A name that maps to no path names no file to remove.
  }
}

}  // namespace morva
