// The notices live in the fixed table of output slots, so the signal
// handler reads them without locks or allocation, with write(2) alone; the
// end of each sentence follows from what removing its unfinished output
// left.
#include "posix/interrupt_notice.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "posix/posix_output_file.h"
#include "text/visible_text.h"

namespace morva {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct sigaction g_previous[std::size(kSignals)];
std::atomic<bool> g_status_line_shown{false};

void WriteAll(const char* text, size_t left) {
  while (left > 0) {
    const ssize_t n = write(STDERR_FILENO, text, left);
    if (n <= 0) break;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

void WriteText(const char* text) { WriteAll(text, std::strlen(text)); }

void SayOne(const char* notice, size_t length, UnfinishedOutput left) {
  WriteAll(notice, length);
  switch (left) {
    case UnfinishedOutput::kWritten:
      WriteText(" was written\n");
      break;
    case UnfinishedOutput::kCutInPlace:
      WriteText(" is incomplete\n");
      break;
    case UnfinishedOutput::kOldKept:
      WriteText(" was not written; the earlier file is kept as it was\n");
      break;
    case UnfinishedOutput::kNone:
    case UnfinishedOutput::kDiscarded:
      WriteText(" was not written\n");
      break;
  }
}

void SayAndEnd(int signal_number) {
  SayInterruptedSignalSafe();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

void SayInterruptedSignalSafe() {
  if (g_status_line_shown.exchange(false)) WriteText("\r\033[K");
  DiscardUnfinishedOutputsSignalSafe(SayOne);
}

void SetStatusLineShown(bool shown) { g_status_line_shown.store(shown); }

InterruptNotice::InterruptNotice() {
  struct sigaction action {};
  action.sa_handler = SayAndEnd;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &g_previous[i]);
    // A signal the caller ignores (a job started with &) stays ignored.
    if (g_previous[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
}

InterruptNotice::~InterruptNotice() {
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  AnnounceOutput("");
}

void InterruptNotice::WhileWriting(std::string_view what, const FileName& name) {
  if (name.empty()) {
    AnnounceOutput("");
    return;
  }
  AnnounceOutput("morva: interrupted; the " + std::string(what) + " '" + VisibleUtf8(name.Host()) +
                 "'");
}

EndSignalsHeld::EndSignalsHeld() {
  sigset_t ends;
  sigemptyset(&ends);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ends, signal_number);
  pthread_sigmask(SIG_BLOCK, &ends, &previous_);
}

EndSignalsHeld::~EndSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace morva
