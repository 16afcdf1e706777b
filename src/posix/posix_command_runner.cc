// posix_spawn of "/bin/sh -c line" with the signal handling of system(3).
#include "posix/posix_command_runner.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "text/error.h"

extern char** environ;

namespace morva {
namespace {

[[noreturn]] void RaiseSpawnError(int errno_value) {
  RaiseError(errno_value == ENOMEM ? kOutOfMemory : kIllegalArgument, "RunCommand",
             std::string("cannot start /bin/sh: ") + std::strerror(errno_value));
}

// Puts back the parent's signal handling however the run ends.
class IgnoreInterrupts {
 public:
  IgnoreInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int_);
    sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~IgnoreInterrupts() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGQUIT, &old_quit_, nullptr);
  }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  struct sigaction old_int_ {};
  struct sigaction old_quit_ {};
};

}  // namespace

void PosixCommandRunner::RunCommand(std::string_view host_command_line) {
  if (host_command_line.find('\0') != std::string_view::npos) {
    RaiseError(kIllegalArgument, "RunCommand", "the command line holds a NUL byte");
  }
  std::string line(host_command_line);
  char sh[] = "sh";
  char dash_c[] = "-c";
  char* argv[] = {sh, dash_c, line.data(), nullptr};

  // The child starts with default SIGINT/SIGQUIT and the usual mask.
  posix_spawnattr_t attributes;
  if (int rc = posix_spawnattr_init(&attributes); rc != 0) RaiseSpawnError(rc);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigset_t no_mask;
  sigemptyset(&no_mask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &no_mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  if (release_) release_();
  int spawn_error = 0;
  {
    IgnoreInterrupts ignore;
    pid_t child = 0;
    spawn_error = posix_spawn(&child, "/bin/sh", nullptr, &attributes, argv, environ);
    if (spawn_error == 0) {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  posix_spawnattr_destroy(&attributes);
  if (take_back_) take_back_();
  if (spawn_error != 0) RaiseSpawnError(spawn_error);
}

}  // namespace morva
