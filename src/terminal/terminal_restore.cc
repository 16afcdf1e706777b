// The signal handlers and the one piece of state they read: they write
// only with write(2), set modes with tcsetattr(3) and flags of
// sig_atomic_t, all safe in a handler; an end signal also removes the
// output being written (SayInterruptedSignalSafe).
#include "terminal/terminal_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>

#include "posix/interrupt_notice.h"
#include "terminal/terminal_sequences.h"
#include "text/error.h"

namespace morva {
namespace {

struct RestoreState {
  int fd = -1;
  termios saved{};  // the mode given back
  termios raw{};    // the mode the console runs in
  volatile sig_atomic_t active = 0;
  int wake_pipe[2] = {-1, -1};  // written on SIGWINCH and continue to wake poll(2)
  volatile sig_atomic_t resized = 0;
  const char* picture_erase = nullptr;  // removes the pictures; none: nothing to remove
  size_t picture_erase_size = 0;
  volatile sig_atomic_t redraw = 0;       // set after a stop and continue
  volatile sig_atomic_t handed_over = 0;  // an outside command has the terminal
};
RestoreState g_restore;

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// A crash (or glib's abort on a failed allocation) gives the terminal back
// too, then goes on as the handler it found would have.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
struct sigaction g_fault_fallbacks[std::size(kFaultSignals)];

void WriteSignalSafe(const char* bytes, size_t size) {
  ssize_t ignored = write(g_restore.fd, bytes, size);
  (void)ignored;
}

void Wake() {
  const char byte = 0;
  ssize_t ignored = write(g_restore.wake_pipe[1], &byte, 1);
  (void)ignored;
}

void RestoreTerminalSignalSafe() {
  if (!g_restore.active) return;
  g_restore.active = 0;
  if (g_restore.picture_erase_size > 0) {
    WriteSignalSafe(g_restore.picture_erase, g_restore.picture_erase_size);
  }
  WriteSignalSafe(kLeaveScreen, sizeof kLeaveScreen - 1);
  tcsetattr(g_restore.fd, TCSANOW, &g_restore.saved);
}

void OnEndSignal(int signal_number) {
  const int saved_errno = errno;
  RestoreTerminalSignalSafe();
  // On the main screen again, the notice of an unfinished output is read.
  SayInterruptedSignalSafe();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal_number, &fallback, nullptr);
  errno = saved_errno;
  raise(signal_number);  // delivered as soon as this handler returns
}

void OnFault(int signal_number, siginfo_t* info, void*) {
  const int saved_errno = errno;
  RestoreTerminalSignalSafe();
  for (size_t i = 0; i < std::size(kFaultSignals); ++i) {
    if (kFaultSignals[i] == signal_number) sigaction(signal_number, &g_fault_fallbacks[i], nullptr);
  }
  errno = saved_errno;
  // A fault of the program comes again when the handler returns, now to
  // that handler; a signal that was sent (abort, kill) is sent again.
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

// Ctrl-Z: hand the terminal back, stop, and take it again on continue.
void OnStop(int) {
  const int saved_errno = errno;
  const bool was_active = g_restore.active;
  const bool handed_over = g_restore.handed_over;
  RestoreTerminalSignalSafe();
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &action, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stops here until SIGCONT
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  action.sa_handler = OnStop;
  sigaction(SIGTSTP, &action, nullptr);
  if (was_active && handed_over) {
    // The command goes on where it ran, in whatever mode it keeps.
    WriteSignalSafe(kAlternateScreen, sizeof kAlternateScreen - 1);
    g_restore.active = 1;
  } else if (was_active) {
    tcsetattr(g_restore.fd, TCSANOW, &g_restore.raw);
    WriteSignalSafe(kEnterScreen, sizeof kEnterScreen - 1);
    g_restore.active = 1;
    g_restore.redraw = 1;
    Wake();
  }
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  g_restore.resized = 1;
  Wake();
  errno = saved_errno;
}

void InstallHandlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndSignal;
  for (int signal_number : kEndSignals) {
    struct sigaction old {};
    sigaction(signal_number, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // keep what the parent asked for (nohup)
    sigaction(signal_number, &action, nullptr);
  }
  struct sigaction old {};
  sigaction(SIGTSTP, nullptr, &old);
  if (old.sa_handler != SIG_IGN) {
    action.sa_handler = OnStop;
    sigaction(SIGTSTP, &action, nullptr);
  }
  action.sa_handler = OnResize;
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
  struct sigaction fault {};
  sigemptyset(&fault.sa_mask);
  fault.sa_sigaction = OnFault;
  fault.sa_flags = SA_SIGINFO;
  for (size_t i = 0; i < std::size(kFaultSignals); ++i) {
    sigaction(kFaultSignals[i], &fault, &g_fault_fallbacks[i]);
  }
}

void RemoveHandlers() {
  struct sigaction fallback {};
  sigemptyset(&fallback.sa_mask);
  fallback.sa_handler = SIG_DFL;
  for (int signal_number : kEndSignals) {
    struct sigaction old {};
    sigaction(signal_number, nullptr, &old);
    if (old.sa_handler == OnEndSignal) sigaction(signal_number, &fallback, nullptr);
  }
  struct sigaction old {};
  sigaction(SIGTSTP, nullptr, &old);
  if (old.sa_handler == OnStop) sigaction(SIGTSTP, &fallback, nullptr);
  sigaction(SIGWINCH, &fallback, nullptr);
  for (size_t i = 0; i < std::size(kFaultSignals); ++i) {
    sigaction(kFaultSignals[i], nullptr, &old);
    if (old.sa_sigaction == OnFault) sigaction(kFaultSignals[i], &g_fault_fallbacks[i], nullptr);
  }
}

}  // namespace

TerminalRestore::TerminalRestore(int fd, const termios& saved, const termios& raw) {
  // The pipe outlives the console: a handler may still write to it.
  if (g_restore.wake_pipe[0] < 0 && pipe2(g_restore.wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    RaiseError(kOutOfMemory, "Console");
  }
  g_restore.fd = fd;
  g_restore.saved = saved;
  g_restore.raw = raw;
  g_restore.active = 0;
  g_restore.handed_over = 0;
  g_restore.picture_erase = nullptr;
  g_restore.picture_erase_size = 0;
  InstallHandlers();
}

TerminalRestore::~TerminalRestore() { RemoveHandlers(); }

void TerminalRestore::SetActive(bool active) { g_restore.active = active ? 1 : 0; }

bool TerminalRestore::Active() const { return g_restore.active != 0; }

void TerminalRestore::SetHandedOver(bool handed_over) {
  g_restore.handed_over = handed_over ? 1 : 0;
}

void TerminalRestore::SetPictureErase(std::string_view erase) {
  g_restore.picture_erase = erase.data();
  g_restore.picture_erase_size = erase.size();
}

int TerminalRestore::WakeFd() const { return g_restore.wake_pipe[0]; }

void TerminalRestore::DrainWake() {
  char drain[64];
  while (read(g_restore.wake_pipe[0], drain, sizeof drain) > 0) {
  }
}

bool TerminalRestore::Resized() const { return g_restore.resized != 0; }

void TerminalRestore::ClearResized() { g_restore.resized = 0; }

bool TerminalRestore::RedrawPending() const { return g_restore.redraw != 0; }

void TerminalRestore::ClearRedraw() { g_restore.redraw = 0; }

}  // namespace morva
