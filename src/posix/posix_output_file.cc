// An output is written as a file without a name (O_TMPFILE) in the folder
// of its name, and once complete linked under the name (a new file: the
// folder changes once a file, not twice) or under a temporary name renamed
// over it (a file that replaces another): nothing is left behind whatever
// ends the run. A folder that cannot hold a file without a name takes a
// temporary file beside the name, renamed over it.
// A temporary file is written whole and closed (a close error is a write
// error on some file systems) before the rename; a file without a name is
// closed only once linked, as closing it would remove it.
// There is no fsync: the promise is to readers and to other runs, which all
// see the page cache, not to a machine that loses power; and a batch over
// an archive of many small plot files would wait for the disk once a file
// (ext4 and the like start writing a file renamed over another on their
// own). A large file that replaces another is handed to the disk as it is
// written, though (WriteBack), so that rename finds little left to place.
#include "posix/posix_output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "posix/open_files_allowed.h"
#include "posix/os_error.h"
#include "text/error.h"

namespace morva {
namespace {

// Large enough that a 200 MB GRA file costs a few thousand system calls.
constexpr size_t kBufferSize = 64 * 1024;
// A file written to past this is handed to the disk a stretch at a time
// (a file of an archive of small plot files never is).
constexpr uint64_t kWriteBackStep = 8 * 1024 * 1024;
// Links followed before the name counts as a loop, as the kernel does.
constexpr int kMaxLinks = 40;
constexpr size_t kNameMax = 255;
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The outputs open now, for the signal handlers: a fixed table of slots,
// each with its temporary path, what removing it leaves (an
// UnfinishedOutput; kNone while the path is being set) and the notice an
// interrupt writes of it. A thread's outputs go to the slot it announced
// (AnnounceOutput), or to a slot of their own.
constexpr size_t kNoticeBytes = 4096;
constexpr int kFree = 0;
constexpr int kTaken = 1;
struct Slot {
  std::atomic<int> use{kFree};
  std::atomic<int> left{static_cast<int>(UnfinishedOutput::kNone)};
  std::atomic<size_t> notice_length{0};
  // Zero-filled, like the rest: the table is then constant-initialised
  // into zero pages, and a start touches none of its 1.3 MB.
  char path[PATH_MAX + 1] = {};
  char notice[kNoticeBytes] = {};
};
Slot g_slots[kOutputSlots];
// Threads changing the files of a slot (making, renaming or removing a
// temporary file), which the handler waits for, and whether it has begun.
std::atomic<int> g_changing{0};
std::atomic<bool> g_stopping{false};

// The slot this thread announced or opened its last output in; given back
// when the thread ends.
struct ThreadSlot {
  int index = -1;
  ~ThreadSlot();
};
thread_local ThreadSlot t_slot;

int TakeFreeSlot() {
  for (size_t i = 0; i < kOutputSlots; ++i) {
    int free = kFree;
    if (g_slots[i].use.compare_exchange_strong(free, kTaken)) return static_cast<int>(i);
  }
  return -1;
}

void FreeSlot(int index) {
  Slot& slot = g_slots[index];
  slot.notice_length.store(0);
  slot.left.store(static_cast<int>(UnfinishedOutput::kNone));
  slot.use.store(kFree);
}

// Whether the slot holds a temporary file or a file being written in place.
bool HoldsOpenOutput(const Slot& slot) {
  const int left = slot.left.load();
  return left != static_cast<int>(UnfinishedOutput::kNone) &&
         left != static_cast<int>(UnfinishedOutput::kWritten);
}

// An output that outlives its thread gives the slot back itself.
ThreadSlot::~ThreadSlot() {
  if (index >= 0 && !HoldsOpenOutput(g_slots[index])) FreeSlot(index);
}

// While files of a slot change: the thread's end signals stay pending and
// an interrupt on another thread waits until the slot tells the change.
// Once an interrupt has begun no file is made any more; the program is
// about to end.
class SlotChange {
 public:
  SlotChange() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : kEndSignals) sigaddset(&held, signal_number);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
    g_changing.fetch_add(1);
    while (g_stopping.load()) {
      g_changing.fetch_sub(1);
      pause();  // the handler ends the program
    }
  }
  ~SlotChange() {
    g_changing.fetch_sub(1);
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SlotChange(const SlotChange&) = delete;
  SlotChange& operator=(const SlotChange&) = delete;

 private:
  sigset_t previous_;
};

[[noreturn]] void RaiseAt(int errno_value, std::string_view routine, const std::string& path) {
  // Creating a file in a missing folder is the folder's error, not the file's.
  const int number = errno_value == ENOENT ? kPathNotFound : ErrorNumberFromErrno(errno_value);
  RaiseError(number, routine, path + ": " + std::strerror(errno_value));
}

std::string FolderPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a name writes through its links: each link's target in turn, a
// relative one taken from the link's folder. A name that reaches nothing
// (a dangling link) gives the path that would be made.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int step = 0; step < kMaxLinks; ++step) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(current.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return current;
    const std::string text(target.data(), static_cast<size_t>(n));
    current = text.front() == '/' ? text : FolderPart(current) + text;
  }
  RaiseAt(ELOOP, "Open", path);
}

// Six letters or digits that no other run is likely to pick.
std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t mix = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(getpid()) << 32);
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
    }
  }
  std::string suffix;
  for (unsigned char byte : bytes) suffix += kLetters[byte % (sizeof kLetters - 1)];
  return suffix;
}

// ".NAME.morva-XXXXXX" beside `target`, with a suffix of its own each time.
std::string TemporaryNameFor(const std::string& target) {
  const std::string folder = FolderPart(target);
  std::string name = target.substr(folder.size());
  const std::string tag = ".morva-";
  const size_t room = kNameMax - 1 - tag.size() - 6;
  if (name.size() > room) name.resize(room);
  return folder + "." + name + tag + RandomSuffix();
}

// Makes a temporary file beside `target`, with O_EXCL so that it is never
// a file of someone else; -1 with errno set when it cannot be made.
int MakeTemporaryFile(const std::string& target, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryNameFor(target);
    int fd;
    do {
      fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Puts the finished temporary file under its name; errno when it cannot.
int RenameIntoPlace(const std::string& temporary, const std::string& target, WriteMode mode) {
  if (mode == WriteMode::kReplace)
    return rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
  // A file made meanwhile is never replaced.
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a second name for the file, made only
  // where none exists, then the temporary name dropped.
  if (link(temporary.c_str(), target.c_str()) != 0) return errno;
  unlink(temporary.c_str());
  return 0;
}

// Whether descriptor `fd` leaves most of the process's descriptors free.
// A file without a name holds its descriptor until it is named, which in a
// batch is after the runs before it; a named temporary file lets go of it
// once written. Descriptors are handed out lowest first, so the number
// tells how many are open.
bool LeavesDescriptorsFree(int fd) { return fd < OpenFilesAllowed() / 4; }

// A file without a name in the folder of `target`, to be linked under it;
// -1 where the folder cannot hold one (a file system without O_TMPFILE, or
// no /proc to link it through on a kernel that wants that), or where the
// process's descriptors run short.
int MakeUnnamedFile(const std::string& target) {
  if (access("/proc/self/fd", X_OK) != 0) return -1;
  const std::string folder = FolderPart(target);
  int fd;
  do {
    fd = open(folder.empty() ? "." : folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0 && !LeavesDescriptorsFree(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Gives the file without a name its name, only where none exists; errno
// when it cannot. Older kernels link a descriptor by itself only for a
// privileged caller; through /proc, anyone may.
int LinkIntoPlace(int fd, const std::string& target) {
  if (linkat(fd, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno != ENOENT) return errno;
  const std::string through = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, through.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0
             ? 0
             : errno;
}

// Puts the file without a name over whatever `target` names: linked under
// a temporary name beside it, which is renamed over it; errno when it
// cannot. The temporary name lives only inside the caller's SlotChange, so
// an interrupt never finds it.
int LinkOverName(int fd, const std::string& target) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = TemporaryNameFor(target);
    const int linked = LinkIntoPlace(fd, temporary);
    if (linked == EEXIST) continue;
    if (linked != 0) return linked;
    if (rename(temporary.c_str(), target.c_str()) == 0) return 0;
    const int cause = errno;
    unlink(temporary.c_str());
    return cause;
  }
  return EEXIST;
}

class PosixOutputFile final : public ByteWriter {
 public:
  // `temporary` empty: written in place, or `unnamed` (linked under
  // `target` at the end). `shown` is the path the messages name, `target`
  // the file it writes.
  PosixOutputFile(int fd, std::string shown, std::string target, std::string temporary,
                  WriteMode mode, UnfinishedOutput on_interrupt,
                  std::shared_ptr<LetterCaseIndex> names = nullptr, bool unnamed = false)
      : fd_(fd),
        shown_(std::move(shown)),
        target_(std::move(target)),
        temporary_(std::move(temporary)),
        mode_(mode),
        names_(std::move(names)),
        unnamed_(unnamed),
        writes_back_(on_interrupt == UnfinishedOutput::kOldKept) {
    buffer_.reserve(kBufferSize);
    Register(on_interrupt);
  }
  ~PosixOutputFile() override {
    if (open_) Discard();
  }
  PosixOutputFile(const PosixOutputFile&) = delete;
  PosixOutputFile& operator=(const PosixOutputFile&) = delete;

  void Write(const char* data, size_t size) override {
    if (!open_ || finished_) RaiseError(kBadFileNameOrNumber, "Write");
    if (buffer_.size() + size > kBufferSize) Flush();
    if (size >= kBufferSize) {
      WriteAll(data, size);
    } else {
      buffer_.insert(buffer_.end(), data, data + size);
    }
    if (failure_ != 0) RaiseAt(failure_, "Write", shown_);
  }

  void WriteParts(std::span<const std::string_view> parts) override {
    if (!open_ || finished_) RaiseError(kBadFileNameOrNumber, "Write");
    Flush();
    WriteAllParts(parts);
    if (failure_ != 0) RaiseAt(failure_, "Write", shown_);
  }

  void Finish() override {
    if (!open_ || finished_) return;
    Flush();
    if (failure_ != 0) {
      Discard();
      RaiseAt(failure_, "Write", shown_);
    }
    finished_ = true;
    // Freed on this thread, not on the one that names the file later.
    std::vector<char>().swap(buffer_);
    // A file without a name lives only while it is open.
    if (unnamed_) return;
    // A close error is told by Close, as it would be without Finish.
    close_error_ = close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
  }

  void Close() override {
    if (!open_) return;
    Flush();
    if (failure_ != 0) {
      Discard();
      RaiseAt(failure_, "Write", shown_);
    }
    Commit(/*keep_partial=*/false);
  }

  void KeepPartial() override {
    if (!open_) return;
    Flush();
    try {
      Commit(/*keep_partial=*/true);
    } catch (const MorvaError&) {
      // The first error is the one reported; what could not be kept is gone.
    }
  }

 private:
  void Flush() {
    WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

  // Loops over partial writes; after a failure nothing more is written, so
  // the file never gets a gap.
  void WriteAll(const char* data, size_t size) {
    while (size > 0 && failure_ == 0) {
      const ssize_t n = write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = n < 0 ? errno : ENOSPC;
        break;
      }
      data += n;
      size -= static_cast<size_t>(n);
      written_ += static_cast<uint64_t>(n);
    }
    if (writes_back_ && written_ - written_back_ >= kWriteBackStep) WriteBack();
  }

  // WriteAll for the parts one after the other, in as few calls as the
  // system takes: one large write places the file's pages in larger pieces
  // of memory than several small ones.
  void WriteAllParts(std::span<const std::string_view> parts) {
    constexpr size_t kMostVectors = 64;  // well below any system's IOV_MAX
    iovec vectors[kMostVectors];
    size_t next = 0;     // the first part not wholly written
    size_t done_of = 0;  // its bytes written
    while (failure_ == 0) {
      while (next < parts.size() && done_of == parts[next].size()) {
        ++next;
        done_of = 0;
      }
      if (next == parts.size()) break;
      size_t count = 0;
      for (size_t k = next; k < parts.size() && count < kMostVectors; ++k) {
        const size_t skip = k == next ? done_of : 0;
        if (parts[k].size() == skip) continue;
        vectors[count].iov_base = const_cast<char*>(parts[k].data() + skip);
        vectors[count].iov_len = parts[k].size() - skip;
        ++count;
      }
      const ssize_t n = writev(fd_, vectors, static_cast<int>(count));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = n < 0 ? errno : ENOSPC;
        break;
      }
      written_ += static_cast<uint64_t>(n);
      for (size_t left = static_cast<size_t>(n); left > 0;) {
        const size_t rest = parts[next].size() - done_of;
        if (left < rest) {
          done_of += left;
          break;
        }
        left -= rest;
        ++next;
        done_of = 0;
      }
    }
    if (writes_back_ && written_ - written_back_ >= kWriteBackStep) WriteBack();
  }

  // Starts the disk writing the bytes written since the last call, without
  // waiting for it. Ext4 and the like place a file's blocks only when it
  // goes to the disk, and a rename over an older file makes them place all
  // of a new file's blocks then, on the renaming thread: for a file of a
  // few hundred MB that is a tenth of a second at the end of the run. Done
  // here, on the writing thread, it goes on while the conversion does. A new
  // file is left to the page cache: no rename waits for it, and a slow disk
  // would slow the run. Only a hint: a failure is no failure of the file.
  void WriteBack() {
    sync_file_range(fd_, static_cast<off64_t>(written_back_),
                    static_cast<off64_t>(written_ - written_back_), SYNC_FILE_RANGE_WRITE);
    written_back_ = written_;
  }

  // Closes the file and puts it under its name; on failure the temporary
  // file is removed and the earlier file stays.
  void Commit(bool keep_partial) {
    open_ = false;
    if (unnamed_) {
      CommitUnnamed(keep_partial);
      return;
    }
    const int closed = fd_ < 0 ? close_error_ : close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (temporary_.empty()) {
      Unregister(closed == 0 && !keep_partial ? UnfinishedOutput::kWritten
                                              : UnfinishedOutput::kNone);
      if (closed != 0 && !keep_partial) RaiseAt(closed, "Close", shown_);
      return;
    }
    if (closed != 0) {
      RemoveTemporary();
      RaiseAt(closed, "Close", shown_);
    }
    // An interrupt is said either before the rename (nothing written) or
    // after it (written whole).
    int renamed;
    {
      SlotChange change;
      renamed = RenameIntoPlace(temporary_, target_, mode_);
      if (renamed != 0) unlink(temporary_.c_str());
      Unregister(renamed == 0 && !keep_partial ? UnfinishedOutput::kWritten
                                               : UnfinishedOutput::kNone);
    }
    // A name taken meanwhile is a file of its folder from now on too.
    if (names_ != nullptr && (renamed == 0 || renamed == EEXIST)) names_->Added(target_);
    if (renamed != 0) RaiseAt(renamed, "Close", shown_);
  }

  // Links the file without a name under its name (over the earlier file
  // when it replaces one), then closes it. A close that fails takes a new
  // file's name away again; a replaced file is gone by then, and the error
  // is told.
  void CommitUnnamed(bool keep_partial) {
    int linked;
    {
      SlotChange change;
      linked =
          mode_ == WriteMode::kReplace ? LinkOverName(fd_, target_) : LinkIntoPlace(fd_, target_);
      Unregister(linked == 0 && !keep_partial ? UnfinishedOutput::kWritten
                                              : UnfinishedOutput::kNone);
    }
    const int closed = close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (linked == 0 && closed != 0) {
      if (mode_ == WriteMode::kCreateNew) {
        SlotChange change;
        unlink(target_.c_str());
      }
      linked = closed;
    }
    if (names_ != nullptr && (linked == 0 || linked == EEXIST)) names_->Added(target_);
    if (linked != 0) RaiseAt(linked, "Close", shown_);
  }

  void Discard() {
    open_ = false;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    RemoveTemporary();
  }

  void RemoveTemporary() {
    SlotChange change;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    Unregister();
  }

  // Puts the temporary path in this thread's slot, or in one of its own
  // when that slot holds another open output; a path too long for a slot,
  // or a full table, leaves the output unknown to an interrupt.
  void Register(UnfinishedOutput on_interrupt) {
    if (temporary_.size() > PATH_MAX) return;
    int index = t_slot.index;
    if (index < 0 || HoldsOpenOutput(g_slots[index])) {
      index = TakeFreeSlot();
      if (index < 0) return;
      if (t_slot.index < 0) t_slot.index = index;
    }
    Slot& slot = g_slots[index];
    slot.left.store(static_cast<int>(UnfinishedOutput::kNone));
    std::memcpy(slot.path, temporary_.c_str(), temporary_.size() + 1);
    slot.left.store(static_cast<int>(on_interrupt));
    slot_ = index;
  }

  // `left`: what an interrupt from now on finds of this output.
  void Unregister(UnfinishedOutput left = UnfinishedOutput::kNone) {
    if (slot_ < 0) return;
    if (slot_ != t_slot.index) {
      // A slot of its own, or one the thread has announced another output
      // over: given back with the output.
      FreeSlot(slot_);
    } else {
      g_slots[slot_].left.store(static_cast<int>(left));
    }
    slot_ = -1;
  }

  int fd_;
  std::string shown_;
  std::string target_;
  std::string temporary_;
  WriteMode mode_;
  std::shared_ptr<LetterCaseIndex> names_;
  std::vector<char> buffer_;
  const bool unnamed_;  // no name until it is linked under `target_`
  bool open_ = true;
  bool finished_ = false;      // written to its end (Finish)
  int slot_ = -1;              // the slot that tells an interrupt of this output
  int failure_ = 0;            // errno of the first failed write
  int close_error_ = 0;        // errno of the close of Finish
  const bool writes_back_;     // a temporary file that replaces another
  uint64_t written_ = 0;       // bytes the file took
  uint64_t written_back_ = 0;  // of them, those handed to the disk
};

// Files are opened without blocking, so a named pipe without a peer never
// hangs the open (a writer then gets ENXIO); writes block again.
int OpenInPlace(const std::string& path, int how) {
  int fd;
  do {
    fd = open(path.c_str(), O_WRONLY | how | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseAt(errno, "Open", path);
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::unique_ptr<ByteWriter> OpenOutputFile(const std::string& path, WriteMode mode,
                                           std::shared_ptr<LetterCaseIndex> names) {
  // A new file must not exist even as a dangling link; a replaced one is
  // the file the links reach.
  const std::string target = mode == WriteMode::kReplace ? FollowLinks(path) : path;
  struct stat info;
  const bool exists = lstat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) RaiseAt(errno, "Open", path);
  if (exists && mode == WriteMode::kCreateNew) RaiseAt(EEXIST, "Open", path);
  // A file that may not be written is not replaced either, though its folder
  // would let a rename do it.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    RaiseAt(errno, "Open", path);
  }
  if (exists && !S_ISREG(info.st_mode)) {
    // A device or pipe is written, never replaced; a folder is refused.
    const int fd = OpenInPlace(target, O_TRUNC);
    return std::make_unique<PosixOutputFile>(fd, path, target, "", mode,
                                             UnfinishedOutput::kCutInPlace);
  }
  // Made and put in a slot before an interrupt on another thread looks.
  SlotChange change;
  const UnfinishedOutput on_interrupt =
      exists ? UnfinishedOutput::kOldKept : UnfinishedOutput::kDiscarded;
  const int unnamed = MakeUnnamedFile(target);
  if (unnamed >= 0) {
    // The replaced file's permission bits; a new file has 0666 less the umask.
    if (exists) fchmod(unnamed, info.st_mode & 0777);
    return std::make_unique<PosixOutputFile>(unnamed, path, target, "", mode, on_interrupt,
                                             std::move(names), /*unnamed=*/true);
  }
  std::string temporary;
  const int fd = MakeTemporaryFile(target, temporary);
  if (fd < 0) {
    const int cause = errno;
    if (exists && (cause == EACCES || cause == EPERM)) {
      // A file that may be written in a folder that may not: written in
      // place as before, whole only when nothing stops the run.
      const int in_place = OpenInPlace(target, O_TRUNC);
      return std::make_unique<PosixOutputFile>(in_place, path, target, "", mode,
                                               UnfinishedOutput::kCutInPlace);
    }
    RaiseAt(cause, "Open", path);
  }
  // The replaced file's permission bits; a new file has 0666 less the umask.
  if (exists) fchmod(fd, info.st_mode & 0777);
  return std::make_unique<PosixOutputFile>(fd, path, target, std::move(temporary), mode,
                                           on_interrupt, std::move(names));
}

UnfinishedOutput DiscardUnfinishedOutputsSignalSafe(OutputNoticeWriter say) {
  g_stopping.store(true);
  // The other threads finish what they change (a system call each); a
  // file system that hangs is given about a second.
  for (int waited = 0; g_changing.load() > 0 && waited < 1000; ++waited) {
    const timespec millisecond{0, 1000 * 1000};
    nanosleep(&millisecond, nullptr);
  }
  UnfinishedOutput last = UnfinishedOutput::kNone;
  for (Slot& slot : g_slots) {
    if (slot.use.load() != kTaken) continue;
    const int what = slot.left.exchange(static_cast<int>(UnfinishedOutput::kNone));
    // A file without a name has none to remove: it goes with the process.
    if ((what == static_cast<int>(UnfinishedOutput::kDiscarded) ||
         what == static_cast<int>(UnfinishedOutput::kOldKept)) &&
        slot.path[0] != '\0') {
      unlink(slot.path);
    }
    last = static_cast<UnfinishedOutput>(what);
    const size_t length = slot.notice_length.load();
    if (say != nullptr && length > 0) say(slot.notice, length, last);
  }
  return last;
}

UnfinishedOutput DiscardUnfinishedOutputSignalSafe() {
  const UnfinishedOutput last = DiscardUnfinishedOutputsSignalSafe(nullptr);
  g_stopping.store(false);
  return last;
}

void AnnounceOutput(std::string_view notice) {
  if (t_slot.index >= 0) {
    // A slot with an output still open is given back when the output is.
    if (!HoldsOpenOutput(g_slots[t_slot.index])) FreeSlot(t_slot.index);
    t_slot.index = -1;
  }
  if (notice.empty()) return;
  const int index = TakeFreeSlot();
  if (index < 0) return;
  Slot& slot = g_slots[index];
  const size_t length = std::min(notice.size(), kNoticeBytes);
  std::memcpy(slot.notice, notice.data(), length);
  slot.notice_length.store(length);
  t_slot.index = index;
}

}  // namespace morva
