// The notice lives in a fixed buffer behind an atomic length, so the signal
// handler reads it without locks or allocation, with write(2) alone.
#include "interrupt_notice.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace morva {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t kNoticeBytes = 4096;

char g_notice[kNoticeBytes + 1];
std::atomic<size_t> g_notice_length{0};
struct sigaction g_previous[std::size(kSignals)];

void SayAndEnd(int signal_number) {
  const size_t length = g_notice_length.load();
  if (length > 0) {
    const char* text = g_notice;
    size_t left = length;
    while (left > 0) {
      const ssize_t n = write(STDERR_FILENO, text, left);
      if (n <= 0) break;
      text += n;
      left -= static_cast<size_t>(n);
    }
  }
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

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
  g_notice_length.store(0);
}

void InterruptNotice::Set(std::string_view utf8_line) {
  g_notice_length.store(0);
  if (utf8_line.empty()) return;
  const size_t length = std::min(utf8_line.size(), kNoticeBytes);
  std::memcpy(g_notice, utf8_line.data(), length);
  g_notice[length] = '\n';
  g_notice_length.store(length + 1);
}

}  // namespace morva
