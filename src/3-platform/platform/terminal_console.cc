// The terminal console: raw-ish mode, alternate screen, signal-safe
// restore, the question what the terminal can show, throttled redraws, key
// reads with poll(2) and the wait for a terminal of at least 80 x 25.
#include "terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "text/encoding.h"
#include "line_editor.h"
#include "terminal_keys.h"
#include "text/error.h"

namespace morva {
namespace {

constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
// Colours off, cursor on, main screen back; before it, on a kitty
// terminal, its images go.
constexpr char kLeaveSequence[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char kKittyErase[] = "\x1b_Ga=d\x1b\\";
// Back to the alternate screen for a command that was stopped while it ran.
constexpr char kReturnToCommandSequence[] = "\x1b[?1049h";
constexpr int64_t kRenderIntervalMs = 100;
constexpr int kUpdatesPerClockCheck = 16;
constexpr int kEscapeWaitMs = 30;
// A terminal that answers nothing holds up the start no longer than this.
constexpr int64_t kQueryTimeoutMs = 100;
// Where neither the terminal nor the window size gives the cell's pixels.
constexpr CellPixels kUsualCell = {10, 20};

// What the signal handlers need to put the terminal back. Signal handlers
// can reach nothing else, so this one piece of state is file-wide.
struct RestoreState {
  int fd = -1;
  termios saved{};
  volatile sig_atomic_t active = 0;
  int wake_pipe[2] = {-1, -1};  // written on SIGWINCH to wake poll(2)
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t kitty = 0;
  termios raw{};                         // the mode the console runs in
  volatile sig_atomic_t redraw = 0;      // set after a stop and continue
  volatile sig_atomic_t handed_over = 0; // an outside command has the terminal
};
RestoreState g_restore;

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RestoreTerminalSignalSafe() {
  if (!g_restore.active) return;
  g_restore.active = 0;
  ssize_t ignored = 0;
  if (g_restore.kitty) ignored = write(g_restore.fd, kKittyErase, sizeof kKittyErase - 1);
  ignored = write(g_restore.fd, kLeaveSequence, sizeof kLeaveSequence - 1);
  (void)ignored;
  tcsetattr(g_restore.fd, TCSANOW, &g_restore.saved);
}

void OnEndSignal(int signal_number) {
  const int saved_errno = errno;
  RestoreTerminalSignalSafe();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal_number, &fallback, nullptr);
  errno = saved_errno;
  raise(signal_number);  // delivered as soon as this handler returns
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
    ssize_t ignored = write(g_restore.fd, kReturnToCommandSequence, sizeof kReturnToCommandSequence - 1);
    (void)ignored;
    g_restore.active = 1;
  } else if (was_active) {
    tcsetattr(g_restore.fd, TCSANOW, &g_restore.raw);
    ssize_t ignored = write(g_restore.fd, kEnterSequence, sizeof kEnterSequence - 1);
    g_restore.active = 1;
    g_restore.redraw = 1;
    const char byte = 0;
    ignored = write(g_restore.wake_pipe[1], &byte, 1);
    (void)ignored;
  }
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  g_restore.resized = 1;
  const char byte = 0;
  ssize_t ignored = write(g_restore.wake_pipe[1], &byte, 1);
  (void)ignored;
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
}

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void AppendMove(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

TerminalConsole::TerminalConsole(int input_fd, int output_fd, const GraphicsChoice& graphics)
    : input_fd_(input_fd), output_fd_(output_fd) {
  if (tcgetattr(input_fd_, &g_restore.saved) != 0) {
    MorvaError error(kDeviceUnavailable, "Console");
    error.SetDetail(std::string("cannot read the terminal mode: ") + std::strerror(errno));
    throw error;
  }
  g_restore.fd = output_fd_;
  if (g_restore.wake_pipe[0] < 0 && pipe2(g_restore.wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    RaiseError(kOutOfMemory, "Console");
  }
  cleared_plane_generation_ = plane_.Generation();
  InstallHandlers();
  Enter();
  try {
    // Asked in the terminal's new mode and before the start screen, so the
    // replies are neither echoed nor taken for typed answers.
    const bool may_show_pictures = graphics.detect || graphics.picture != PictureProtocol::kNone;
    const TerminalAnswer answer = may_show_pictures ? AskTerminal() : TerminalAnswer{};
    painter_ = std::make_unique<ViewportPainter>(
        ChoosePreviewDisplay(graphics, DatabasePictureSupport(), {answer.sixel, answer.kitty}));
  } catch (...) {
    Leave();
    RemoveHandlers();
    throw;
  }
  g_restore.kitty = painter_->Mode() == GraphicsMode::kImage && !painter_->EraseImage().empty();
}

TerminalConsole::~TerminalConsole() {
  Leave();
  RemoveHandlers();
  // What the screen last said (an error report, say) stays readable on the
  // main screen; a program that ends on a cleared screen leaves nothing.
  int last = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (screen_.RowText(row).find_first_not_of(' ') != std::string::npos) last = row;
  }
  std::string text;
  for (int row = 1; row <= last; ++row) {
    std::string line = SjisToUtf8(screen_.RowText(row));
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  Write(text);
}

void TerminalConsole::Enter() {
  termios raw = g_restore.saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_lflag |= ISIG;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g_restore.raw = raw;
  tcsetattr(input_fd_, TCSANOW, &raw);
  Write(kEnterSequence);
  g_restore.active = 1;
  shown_valid_ = false;
  image_shown_ = false;
}

void TerminalConsole::Leave() {
  if (!g_restore.active) return;
  g_restore.active = 0;
  if (image_shown_) Write(painter_->EraseImage());
  Write(kLeaveSequence);
  tcsetattr(input_fd_, TCSANOW, &g_restore.saved);
}

void TerminalConsole::HandOver() {
  Render(true);
  handed_over_frame_ = shown_;
  std::string out = "\x1b[0m";
  // A cleared screen is handed over in the terminal's own colours, those
  // the command writes in, so its words show without a band around them.
  if (ScreenIsClear()) out += "\x1b[2J";
  const CursorPosition cursor = screen_.Cursor();
  AppendMove(out, std::min(cursor.row, kScreenRows), std::min(cursor.column, kScreenColumns));
  out += "\x1b[?25h";
  Write(out);
  g_restore.handed_over = 1;
  tcsetattr(input_fd_, TCSANOW, &g_restore.saved);
}

// Sends the questions and reads the replies until the device attributes,
// which every terminal answers last, or the timeout. Keys typed meanwhile
// stay input; a reply that comes later is dropped by NextKey.
TerminalAnswer TerminalConsole::AskTerminal() {
  Write(kTerminalQuery);
  ReplyReader replies;
  const int64_t deadline = NowMs() + kQueryTimeoutMs;
  while (!replies.Answer().device_attributes) {
    const int64_t left = deadline - NowMs();
    if (left <= 0) break;
    pollfd fd{input_fd_, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = read(input_fd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // the terminal is gone: the first read of a key says so
    replies.Feed(std::string_view(buffer, static_cast<size_t>(n)), input_);
  }
  replies.Finish(input_);
  winsize size{};
  ioctl(output_fd_, TIOCGWINSZ, &size);
  answered_cell_ = AnsweredCellSize(replies.Answer(), size.ws_col, size.ws_row);
  return replies.Answer();
}

// The window size in pixels follows a change of font; the answer at the
// start is for terminals that leave it out.
CellPixels TerminalConsole::CellSize() const {
  winsize size{};
  ioctl(output_fd_, TIOCGWINSZ, &size);
  if (size.ws_xpixel > 0 && size.ws_ypixel > 0 && size.ws_col > 0 && size.ws_row > 0) {
    return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
  }
  return answered_cell_.width > 0 ? answered_cell_ : kUsualCell;
}

void TerminalConsole::TakeBack() {
  tcsetattr(input_fd_, TCSANOW, &g_restore.raw);
  g_restore.handed_over = 0;
  Write("\x1b[0m\x1b[?25l");  // whatever colours the command left
  cursor_shown_ = false;
  foreign_screen_ = true;
}

bool TerminalConsole::ScreenIsClear() const {
  if (plane_.Generation() != cleared_plane_generation_) return false;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!IsClearCell(screen_.Cell(row, column))) return false;
    }
  }
  return true;
}

void TerminalConsole::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(output_fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; SIGHUP follows
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

bool TerminalConsole::SizeFits() const {
  winsize size{};
  if (ioctl(output_fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return true;  // unknown: try
  return size.ws_col >= kScreenColumns && size.ws_row >= kScreenRows;
}

void TerminalConsole::ClearScreen() {
  if (foreign_screen_) {
    foreign_screen_ = false;
    shown_valid_ = false;  // the command's cells go with the next redraw,
    image_shown_ = true;   // and so does a kitty picture it left
  }
  screen_.Clear();
  plane_.Clear();
  cleared_plane_generation_ = plane_.Generation();
}

void TerminalConsole::MoveCursor(int row, int column) { screen_.MoveCursor(row, column); }

void TerminalConsole::SetTextColor(int color) {
  screen_.SetColor(color);
  plane_.SetDrawColor(color % 8);
}

void TerminalConsole::PrintText(std::string_view sjis) { screen_.Print(sjis, false); }

void TerminalConsole::PrintLine(std::string_view sjis) { screen_.Print(sjis, true); }

void TerminalConsole::Render(bool full) {
  if (g_restore.redraw) {
    g_restore.redraw = 0;
    full = true;
  }
  bool redraw_changes = false;
  if (g_restore.resized && SizeFits()) {
    g_restore.resized = 0;  // a resized terminal may have moved what it showed
    if (foreign_screen_ && !full) {
      shown_ = handed_over_frame_;  // draw again what changed since, keep the rest
      redraw_changes = true;
    } else {
      full = true;
    }
  }
  if (!full && !redraw_changes && shown_valid_ && screen_.Generation() == rendered_text_generation_ &&
      plane_.Generation() == rendered_plane_generation_ && reading_line_ == cursor_shown_ &&
      (!reading_line_ || screen_.Cursor() == rendered_cursor_)) {
    return;  // nothing new to show
  }
  if (!SizeFits()) return;
  const bool plane_drawn = plane_.Generation() != cleared_plane_generation_;
  const GraphicsMode mode = plane_drawn ? painter_->Mode() : GraphicsMode::kNone;
  const bool plane_changed = plane_.Generation() != painted_plane_generation_;
  std::string out = "\x1b[?25l";
  if (full || !shown_valid_) {
    out += "\x1b[0m\x1b[2J";
    shown_valid_ = false;
  }
  if (mode == GraphicsMode::kSymbols && plane_changed) {
    painter_->PaintSymbols(plane_, symbols_);
    painted_plane_generation_ = plane_.Generation();
  }
  if (image_shown_ && mode != GraphicsMode::kImage) {
    out += painter_->EraseImage();
    image_shown_ = false;
  }
  const ShownFrame frame = ComposeFrame(screen_, mode, &symbols_);
  if (mode == GraphicsMode::kImage && (plane_changed || !shown_valid_ || !image_shown_)) {
    const CellPixels cell = CellSize();
    out += painter_->EraseImage();
    AppendMove(out, 1, kViewportFirstColumn);
    out += painter_->PaintImage(plane_, cell.width, cell.height);
    painted_plane_generation_ = plane_.Generation();
    image_shown_ = true;
    // Text standing in the viewport goes on top of the new image.
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = kViewportFirstColumn; column <= kScreenColumns; ++column) {
        shown_[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))].glyph = "\x01";
      }
    }
  }
  out += RenderFrame(shown_valid_ ? &shown_ : nullptr, frame);
  shown_ = frame;
  shown_valid_ = true;
  if (reading_line_) {
    const CursorPosition cursor = screen_.Cursor();
    AppendMove(out, cursor.row, std::min(cursor.column, kScreenColumns));
    out += "\x1b[?25h";
  }
  Write(out);
  cursor_shown_ = reading_line_;
  rendered_cursor_ = screen_.Cursor();
  rendered_text_generation_ = screen_.Generation();
  rendered_plane_generation_ = plane_.Generation();
  last_render_ms_ = NowMs();
}

void TerminalConsole::Update(bool final) {
  if (!final) {
    if (screen_.Generation() == rendered_text_generation_ &&
        plane_.Generation() == rendered_plane_generation_ && !g_restore.redraw) {
      return;
    }
    if (++updates_since_clock_ < kUpdatesPerClockCheck) return;
    updates_since_clock_ = 0;
    if (NowMs() - last_render_ms_ < kRenderIntervalMs) return;
  }
  Render(false);
}

// Waits up to timeout_ms (-1: for ever) for input or a resize; false when
// nothing came. The end of the terminal's input is error 62.
bool TerminalConsole::ReadMore(int timeout_ms, const char* routine) {
  pollfd fds[2] = {{input_fd_, POLLIN, 0}, {g_restore.wake_pipe[0], POLLIN, 0}};
  const int ready = poll(fds, 2, timeout_ms);
  if (ready < 0) {
    if (errno == EINTR) return true;  // a signal: let the caller look again
    MorvaError error(kDeviceIoError, routine);
    error.SetDetail(std::strerror(errno));
    throw error;
  }
  if (ready == 0) return false;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (read(g_restore.wake_pipe[0], drain, sizeof drain) > 0) {
    }
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[256];
    const ssize_t n = read(input_fd_, buffer, sizeof buffer);
    if (n > 0) {
      input_.append(buffer, static_cast<size_t>(n));
    } else if (!(n < 0 && (errno == EINTR || errno == EAGAIN))) {
      MorvaError error(kReadPastEnd, routine);
      error.SetDetail("the terminal closed");
      throw error;
    }
  }
  return true;
}

// TakeKey, keeping the bytes of a character key (at most four) as typed.
std::optional<std::string> TerminalConsole::TakeKeyKeepingBytes(bool idle) {
  const std::string start = input_.substr(0, 4);
  const size_t size = input_.size();
  std::optional<std::string> key = TakeKey(input_, idle);
  last_key_bytes_ = start.substr(0, size - input_.size());
  return key;
}

std::string TerminalConsole::NextKey(bool wait, const char* routine) {
  for (;;) {
    const ReplyMatch reply = MatchReply(input_);
    if (reply.scan == ReplyScan::kComplete) {
      input_.erase(0, reply.length);  // late for the start's wait, and no key
      continue;
    }
    if (reply.scan == ReplyScan::kNone) {
      if (std::optional<std::string> key = TakeKeyKeepingBytes(false)) return *key;
    }
    const bool partial = !input_.empty();
    if (!ReadMore(partial ? kEscapeWaitMs : wait ? -1 : 0, routine)) {
      if (partial) return *TakeKeyKeepingBytes(true);
      return "";
    }
    if (g_restore.resized || g_restore.redraw) {
      EnsureSize(routine);
      Render(false);  // the flags decide how much is drawn again
    }
  }
}

// Below 80 x 25 the screen cannot be shown: say so and wait for a larger
// terminal, or end on q.
void TerminalConsole::EnsureSize(const char* routine) {
  if (SizeFits()) return;
  for (;;) {
    winsize size{};
    ioctl(output_fd_, TIOCGWINSZ, &size);
    Write("\x1b[?25l\x1b[0m\x1b[2J\x1b[H");
    Write("morva needs a terminal of at least 80 x 25 characters; this one has " +
          std::to_string(size.ws_col) + " x " + std::to_string(size.ws_row) +
          ".\r\nEnlarge it to go on, or press q to quit.");
    while (!g_restore.resized) {
      ReadMore(-1, routine);
      const size_t q = input_.find_first_of("qQ");
      input_.clear();  // keys typed at this message are not answers
      if (q != std::string::npos) {
        MorvaError error(kDeviceUnavailable, routine);
        error.SetDetail("the terminal is smaller than 80 x 25 characters");
        throw error;
      }
    }
    g_restore.resized = 0;
    if (SizeFits()) {
      shown_valid_ = false;
      return;
    }
  }
}

std::string TerminalConsole::ReadLine() {
  EnsureSize("ReadLine");
  LineEditor editor(screen_);
  // The characters as typed, for the spellings of the line.
  std::vector<std::string> typed;
  reading_line_ = true;
  for (;;) {
    Render(false);
    const std::string key = NextKey(true, "ReadLine");
    const EditResult result = editor.Feed(key);
    if (result == EditResult::kDone) break;
    if (result == EditResult::kRefused) Write("\a");
    if (result == EditResult::kEdited) {
      if (IsCharacterKey(key)) {
        typed.push_back(last_key_bytes_);
      } else if (!typed.empty()) {
        typed.pop_back();
      }
    }
  }
  reading_line_ = false;
  Render(false);
  if (spellings_ != nullptr) {
    std::string utf8;
    for (const std::string& character : typed) utf8 += character;
    spellings_->Convert(utf8);
  }
  return editor.Text();
}

std::string TerminalConsole::PollKey() {
  EnsureSize("PollKey");
  Render(false);
  return NextKey(false, "PollKey");
}

std::string TerminalConsole::WaitKey() {
  EnsureSize("WaitKey");
  Render(false);
  return NextKey(true, "WaitKey");
}

}  // namespace morva
