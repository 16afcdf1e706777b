#include "posix/standard_stream_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "posix/os_error.h"

namespace morva {
namespace {

constexpr size_t kCopyBlock = 64 * 1024;

// A temporary file without a name, open for reading and writing; it is
// gone when its last descriptor closes.
int OpenScratchFile() {
  const char* folder = std::getenv("TMPDIR");
  if (folder == nullptr || *folder == '\0') folder = "/tmp";
  int fd;
  do {
    fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return fd;
  // A file system without O_TMPFILE: a named file, removed at once.
  std::string path = std::string(folder) + "/morva-XXXXXX";
  fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) RaiseOsError(errno, "TemporaryFile");
  unlink(path.c_str());
  return fd;
}

void WriteAll(int fd, const char* data, size_t size, const char* routine) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseOsError(errno, routine);
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// Copies what `from` holds after its offset to `to`.
void CopyRest(int from, int to, const char* routine) {
  std::vector<char> block(kCopyBlock);
  for (;;) {
    const ssize_t n = read(from, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseOsError(errno, routine);
    if (n == 0) return;
    WriteAll(to, block.data(), static_cast<size_t>(n), routine);
  }
}

// The path through which a descriptor opens its file afresh, with an
// offset of its own.
FileName PathOfDescriptor(int fd) {
  return FileName::FromSjis("/proc/self/fd/" + std::to_string(fd));
}

// Standard output's GRA file, held in a scratch file until it is whole.
class StandardOutputWriter final : public ByteWriter {
 public:
  explicit StandardOutputWriter(int output_fd) : output_fd_(output_fd), fd_(OpenScratchFile()) {}
  ~StandardOutputWriter() override { close(fd_); }
  StandardOutputWriter(const StandardOutputWriter&) = delete;
  StandardOutputWriter& operator=(const StandardOutputWriter&) = delete;

  void Write(const char* data, size_t size) override {
    if (done_) RaiseError(kBadFileNameOrNumber, "Write");
    WriteAll(fd_, data, size, "Write");
  }
  void Close() override { CopyOut(); }
  void KeepPartial() override {
    try {
      CopyOut();
    } catch (const MorvaError&) {
      // The first error is the one reported.
    }
  }

 private:
  void CopyOut() {
    if (done_) return;
    done_ = true;
    if (lseek(fd_, 0, SEEK_SET) != 0) RaiseOsError(errno, "Close");
    CopyRest(fd_, output_fd_, "Close");
  }

  int output_fd_;
  int fd_;
  bool done_ = false;
};

}  // namespace

bool IsStandardStream(const FileName& name) { return name.Sjis() == "-" && name.Host() == "-"; }

FileIdentity StandardOutputIdentity() {
  FileIdentity identity;
  identity.folder = "standard output";
  identity.name = "-";
  return identity;
}

StandardStreamFiles::~StandardStreamFiles() {
  if (spool_fd_ >= 0) close(spool_fd_);
}

FileName StandardStreamFiles::Spool() {
  const std::lock_guard<std::mutex> lock(spool_mutex_);
  if (spool_fd_ < 0) {
    struct stat info;
    if (fstat(input_fd_, &info) != 0) RaiseOsError(errno, "Open");
    const int fd = OpenScratchFile();
    try {
      CopyRest(input_fd_, fd, "Input");
    } catch (...) {
      close(fd);
      throw;
    }
    spool_fd_ = fd;
    input_identity_ = files_.Identify(PathOfDescriptor(spool_fd_));
    // Standard input from a file is that file.
    if (S_ISREG(info.st_mode)) {
      input_identity_.device = static_cast<uint64_t>(info.st_dev);
      input_identity_.inode = static_cast<uint64_t>(info.st_ino);
    }
  }
  return PathOfDescriptor(spool_fd_);
}

std::unique_ptr<ByteReader> StandardStreamFiles::OpenForReading(const FileName& name) {
  return files_.OpenForReading(IsStandardStream(name) ? Spool() : name);
}

std::unique_ptr<ByteReader> StandardStreamFiles::OpenRegularFileForReading(const FileName& name) {
  return files_.OpenRegularFileForReading(IsStandardStream(name) ? Spool() : name);
}

std::unique_ptr<ByteWriter> StandardStreamFiles::OpenForWriting(const FileName& name,
                                                                WriteMode mode) {
  if (IsStandardStream(name)) return std::make_unique<StandardOutputWriter>(output_fd_);
  return files_.OpenForWriting(name, mode);
}

FileIdentity StandardStreamFiles::Identify(const FileName& name) {
  if (!IsStandardStream(name)) return files_.Identify(name);
  Spool();
  const std::lock_guard<std::mutex> lock(spool_mutex_);
  return input_identity_;
}

FileName StandardStreamFiles::FoundName(const FileName& name) {
  return IsStandardStream(name) ? name : files_.FoundName(name);
}

void StandardStreamFiles::Remove(const FileName& name) {
  if (!IsStandardStream(name)) files_.Remove(name);
}

}  // namespace morva
