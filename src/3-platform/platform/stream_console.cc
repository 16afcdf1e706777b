// StreamConsole: Shift-JIS output collected into lines and written to the
// stream as UTF-8, one line at a time, control characters shown as "?".
#include "stream_console.h"

#include "text/visible_text.h"
#include "text/error.h"

namespace morva {

StreamConsole::~StreamConsole() { FlushPending(); }

void StreamConsole::ClearScreen() {
  FlushPending();
  plane_.Clear();
}

void StreamConsole::MoveCursor(int row, int column) {
  (void)row;
  (void)column;
  FlushPending();
}

void StreamConsole::SetTextColor(int color) {
  FlushPending();
  plane_.SetDrawColor(color);
}

void StreamConsole::PrintText(std::string_view sjis) { pending_ += sjis; }

void StreamConsole::PrintLine(std::string_view sjis) {
  pending_ += sjis;
  WriteLine(pending_);
  pending_.clear();
}

std::string StreamConsole::ReadLine() { RaiseError(kReadPastEnd, "ReadLine"); }
std::string StreamConsole::PollKey() { RaiseError(kReadPastEnd, "PollKey"); }
std::string StreamConsole::WaitKey() { RaiseError(kReadPastEnd, "WaitKey"); }

void StreamConsole::FlushPending() {
  if (pending_.empty()) return;
  WriteLine(pending_);
  pending_.clear();
}

void StreamConsole::WriteLine(std::string_view sjis) {
  // Messages name files and quote their content: control characters are
  // made visible, so no escape sequence reaches the terminal.
  std::string line = VisibleText(sjis);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stream_);
  std::fflush(stream_);
}

}  // namespace morva
