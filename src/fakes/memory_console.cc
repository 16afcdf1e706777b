// The in-memory console: the screen operations go to the models, the keys
// come from the test's script.
#include "fakes/memory_console.h"

#include "platform/line_editor.h"
#include "text/encoding.h"
#include "text/error.h"
#include "text/text_rules.h"

namespace morva {

// Keeps one queue of scripted keys: TypeLine, TypeHostLine and PressKey add at the back, and the
// reads take from the front through NextKey. Keys must be queued before the code under test reads,
// though PollKey takes an empty queue as no key pressed. Update draws nothing; a final call raises
// both counters.
void MemoryConsole::Update(bool final) {
  ++updates;
  if (final) ++final_updates;
}

MemoryConsole::Key MemoryConsole::NextKey(const char* routine) {
  if (keys_.empty()) RaiseError(kReadPastEnd, routine, "the test's keys ran out");
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

// Stops at the key that completes the line, so later keys stay queued for the next read.
FileName MemoryConsole::ReadTypedLine() {
  LineEditor editor(screen_.text);
  for (;;) {
    const Key key = NextKey("ReadLine");
    const EditResult result = editor.Feed(key.key, key.typed);
    if (result == EditResult::kDone) return editor.Name();
    if (result == EditResult::kRefused) ++bells;
  }
}

std::string MemoryConsole::PollKey() {
  if (keys_.empty()) return "";
  return NextKey("PollKey").key;
}

std::string MemoryConsole::WaitKey() { return NextKey("WaitKey").key; }

void MemoryConsole::TypeLine(std::string_view sjis) {
  for (size_t i = 0; i < sjis.size();) {
    const size_t length = SjisCharLength(sjis, i);
    keys_.push_back(Key{std::string(sjis.substr(i, length)), ""});
    i += length;
  }
  PressKey(kReturnKey);
}

void MemoryConsole::TypeHostLine(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = Utf8CharacterAt(utf8, i).length;
    const std::string typed(utf8.substr(i, length));
    // A character without a Shift-JIS form becomes the key "?", while its UTF-8 bytes are still
    // passed on as typed.
    keys_.push_back(Key{Utf8ToSjis(typed).value_or("?"), typed});
    i += length;
  }
  PressKey(kReturnKey);
}

void MemoryConsole::PressKey(std::string_view key) { keys_.push_back(Key{std::string(key), ""}); }

}  // namespace morva
