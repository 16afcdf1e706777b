// Reading the terminal's bytes and cutting them into keys.
#include "terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/line_editor.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_sequences.h"
#include "text/error.h"

namespace morva {
namespace {

// How long the bytes after an escape may take to be one key with it.
constexpr int kEscapeWaitMs = 30;
// A terminal that answers nothing holds up the start no longer than this.
constexpr std::chrono::milliseconds kQueryTimeout{100};

}  // namespace

TerminalInput::TerminalInput(int input_fd, TerminalModes& terminal,
                             std::function<void(const char* routine)> woken)
    : input_fd_(input_fd), terminal_(terminal), woken_(std::move(woken)) {}

TerminalAnswer TerminalInput::AskTerminal(const Clock& clock) {
  terminal_.Write(kTerminalQuery);
  ReplyReader replies;
  const Clock::TimePoint deadline = clock.Now() + kQueryTimeout;
  while (!replies.Answer().device_attributes) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock.Now()).count();
    if (left <= 0) break;
    pollfd fd{input_fd_, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = read(input_fd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // the terminal is gone: the first read of a key says so
    replies.Feed(std::string_view(buffer, static_cast<size_t>(n)), pending_);
  }
  // A reply that comes later is dropped by NextKey.
  replies.Finish(pending_);
  return replies.Answer();
}

bool TerminalInput::ReadMore(int timeout_ms, const char* routine) {
  TerminalRestore& restore = terminal_.Restore();
  pollfd fds[2] = {{input_fd_, POLLIN, 0}, {restore.WakeFd(), POLLIN, 0}};
  const int ready = poll(fds, 2, timeout_ms);
  if (ready < 0) {
    if (errno == EINTR) return true;  // a signal: let the caller look again
    RaiseError(kDeviceIoError, routine, std::strerror(errno));
  }
  if (ready == 0) return false;
  if (fds[1].revents & POLLIN) restore.DrainWake();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[256];
    const ssize_t n = read(input_fd_, buffer, sizeof buffer);
    if (n > 0) {
      pending_.append(buffer, static_cast<size_t>(n));
    } else if (!(n < 0 && (errno == EINTR || errno == EAGAIN))) {
      RaiseError(kReadPastEnd, routine, "the terminal closed");
    }
  }
  return true;
}

// TakeKey, keeping the bytes of a character key (at most four) as typed.
std::optional<std::string> TerminalInput::TakeKeyKeepingBytes(bool idle) {
  const std::string start = pending_.substr(0, 4);
  const size_t size = pending_.size();
  std::optional<std::string> key = TakeKey(pending_, idle);
  last_key_bytes_ = start.substr(0, size - pending_.size());
  return key;
}

std::string TerminalInput::NextKey(bool wait, const char* routine) {
  for (;;) {
    const ReplyMatch reply = MatchReply(pending_);
    if (reply.scan == ReplyScan::kComplete) {
      pending_.erase(0, reply.length);  // late for the start's wait, and no key
      continue;
    }
    if (reply.scan == ReplyScan::kNone) {
      if (std::optional<std::string> key = TakeKeyKeepingBytes(false)) return *key;
    }
    const bool partial = !pending_.empty();
    if (!ReadMore(partial ? kEscapeWaitMs : wait ? -1 : 0, routine)) {
      if (partial) return *TakeKeyKeepingBytes(true);
      return "";
    }
    const TerminalRestore& restore = terminal_.Restore();
    if (restore.Resized() || restore.RedrawPending()) woken_(routine);
  }
}

bool TerminalInput::DropKeysSeeingQuit() {
  const bool quit = pending_.find_first_of("qQ") != std::string::npos;
  pending_.clear();
  return quit;
}

FileName TerminalInput::ReadLine(TextScreen& screen, const std::function<void()>& show) {
  LineEditor editor(screen);
  for (;;) {
    show();
    const std::string key = NextKey(true, "ReadLine");
    const EditResult result = editor.Feed(key, last_key_bytes_);
    if (result == EditResult::kDone) return editor.Name();
    if (result == EditResult::kRefused) terminal_.Write(kBell);
  }
}

}  // namespace morva
