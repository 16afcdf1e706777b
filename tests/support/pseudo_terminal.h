// A pseudo-terminal for the terminal console's tests. A thread collects
// what the console writes, so the console never blocks on a full buffer;
// given an answer, it sends it once the console has asked the terminal's
// device attributes, as a real terminal replies.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace morva {

class PseudoTerminal {
 public:
  // 80 x 25, answering `answer` (nothing when empty).
  explicit PseudoTerminal(std::string answer) : PseudoTerminal(80, 25, std::move(answer)) {}
  PseudoTerminal(int columns, int rows, std::string answer = "") : answer_(std::move(answer)) {
    winsize size = Size(columns, rows);
    Open(size);
  }
  // A window that also reports its size in pixels.
  PseudoTerminal(int columns, int rows, int x_pixels, int y_pixels, std::string answer = "")
      : answer_(std::move(answer)) {
    winsize size = Size(columns, rows);
    size.ws_xpixel = static_cast<unsigned short>(x_pixels);
    size.ws_ypixel = static_cast<unsigned short>(y_pixels);
    Open(size);
  }
  ~PseudoTerminal() {
    stop_ = true;
    reader_.join();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The console's side.
  int slave() const { return slave_; }
  // Keys typed at the terminal.
  void Type(const std::string& bytes) {
    EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Resize(int columns, int rows) {
    const winsize size = Size(columns, rows);
    ioctl(slave_, TIOCSWINSZ, &size);
  }
  // What the console wrote so far, once it has arrived.
  std::string Output() {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
  }
  tcflag_t LocalFlags() const {
    termios mode{};
    tcgetattr(slave_, &mode);
    return mode.c_lflag;
  }

 private:
  void Open(winsize& size) {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    reader_ = std::thread([this] { Serve(); });
  }
  static winsize Size(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    return size;
  }
  void Serve() {
    char buffer[4096];
    bool answered = answer_.empty();
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 10) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      std::lock_guard<std::mutex> lock(mutex_);
      output_.append(buffer, static_cast<size_t>(n));
      if (!answered && output_.find("\x1b[c") != std::string::npos) {
        answered = true;
        Type(answer_);
      }
    }
  }

  std::string answer_;
  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_ = false;
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
};

}  // namespace morva
