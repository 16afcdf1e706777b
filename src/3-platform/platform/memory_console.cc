// The in-memory console: the screen operations go to the models, the keys
// come from the test's script.
#include "memory_console.h"

#include "line_editor.h"
#include "text/error.h"
#include "text/text_rules.h"

namespace morva {

void MemoryConsole::ClearScreen() {
  screen_.Clear();
  plane_.Clear();
}

void MemoryConsole::MoveCursor(int row, int column) { screen_.MoveCursor(row, column); }

// The text screen takes the whole color number, the graphics plane only its remainder by 8, so
// color 12 draws as 4.
void MemoryConsole::SetTextColor(int color) {
  screen_.SetColor(color);
  plane_.SetDrawColor(color % 8);
}

void MemoryConsole::PrintText(std::string_view sjis) { screen_.Print(sjis, false); }

void MemoryConsole::PrintLine(std::string_view sjis) { screen_.Print(sjis, true); }

void MemoryConsole::Update(bool final) {
  ++updates;
  if (final) ++final_updates;
}

// ReadLine, PollKey and WaitKey all take their keys here, in the order queued; `routine` names the
// caller in the error.
std::string MemoryConsole::NextKey(const char* routine) {
  if (keys_.empty()) RaiseError(kReadPastEnd, routine, "the test's keys ran out");
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string MemoryConsole::ReadLine() {
  LineEditor editor(screen_);
  // Only an accepted end of line leaves the loop normally. A script without its return key ends in
  // NextKey's error, with the keys before it already used up.
  for (;;) {
    const EditResult result = editor.Feed(NextKey("ReadLine"));
    if (result == EditResult::kDone) return editor.Text();
    if (result == EditResult::kRefused) ++bells;
  }
}

std::string MemoryConsole::PollKey() {
  // Polling treats an empty script as no key pressed, while WaitKey raises.
  if (keys_.empty()) return "";
  return NextKey("PollKey");
}

std::string MemoryConsole::WaitKey() { return NextKey("WaitKey"); }

void MemoryConsole::TypeLine(std::string_view sjis) {
  for (size_t i = 0; i < sjis.size();) {
    // Steps by whole characters, so a double-byte character becomes one key: "A" and 0x82 0xA0
    // give two keys, then return.
    const size_t length = SjisCharLength(sjis, i);
    keys_.emplace_back(sjis.substr(i, length));
    i += length;
  }
  keys_.emplace_back(kReturnKey);
}

void MemoryConsole::PressKey(std::string_view key) { keys_.emplace_back(key); }

}  // namespace morva
