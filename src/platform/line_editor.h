// The line editing of ReadLine, shared by every console that echoes into a
// TextScreen: keys go in one at a time, the echo goes to the screen at the
// cursor in the current colour, and the typed text builds up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_screen.h"
#include "text/file_name.h"

namespace morva {

// Keys as the consoles deliver them: the return and backspace keys as these
// control characters, a character as its one or two Shift-JIS bytes, a
// function or cursor key as its whole escape sequence.
inline constexpr std::string_view kReturnKey = "\r";
inline constexpr std::string_view kBackspaceKey = "\b";

// The longest answer, in bytes, as with the BASIC line input.
constexpr size_t kMaxLineBytes = 255;

enum class EditResult { kEdited, kRefused, kDone };

class LineEditor {
 public:
  explicit LineEditor(TextScreen& screen) : screen_(screen) {}

  // Return ends the line; backspace (or DEL) removes the last character and
  // its echo; a printable character is added and echoed. Anything else, and
  // any character past kMaxLineBytes, is refused and changes nothing.
  // `typed` is a character key's bytes as typed (UTF-8); empty, the key is
  // spelled by the plain rule.
  EditResult Feed(std::string_view key, std::string_view typed = {});
  const std::string& Text() const { return text_; }
  // The text as a name, each character in both spellings.
  const FileName& Name() const { return name_; }

 private:
  // Where one character's echo began, to take it back on backspace.
  struct Echo {
    CursorPosition start;
    uint64_t scroll_count;
    size_t bytes;
    int width;
  };

  void EraseLast();

  TextScreen& screen_;
  std::string text_;
  FileName name_;
  std::vector<Echo> echoes_;
};

// True for a key that is one printable Shift-JIS character.
bool IsCharacterKey(std::string_view key);

}  // namespace morva
