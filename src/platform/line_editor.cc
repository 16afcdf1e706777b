// Line editing for ReadLine: echo, backspace over one- and two-byte
// characters (also across a wrapped or scrolled echo), return.
#include "platform/line_editor.h"

#include <optional>

#include "text/text_rules.h"

namespace morva {

bool IsCharacterKey(std::string_view key) {
  if (key.size() == 1) {
    const auto b = static_cast<unsigned char>(key[0]);
    return (b >= 0x20 && b < 0x7F) || (b >= 0xA1 && b <= 0xDF);
  }
  if (key.size() == 2) {
    // Stricter than the character length of stored text: a typed key must
    // be a whole character, so its second byte must be a valid trail byte.
    const auto lead = static_cast<unsigned char>(key[0]);
    const auto trail = static_cast<unsigned char>(key[1]);
    return IsLeadByte(lead) && trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
  }
  return false;
}

void LineEditor::EraseLast() {
  const Echo echo = echoes_.back();
  echoes_.pop_back();
  text_.resize(text_.size() - echo.bytes);
  name_ = name_.Prefix(text_.size());
  // Rows that scrolled off since the echo moved it up.
  const int64_t row =
      echo.start.row - static_cast<int64_t>(screen_.ScrollCount() - echo.scroll_count);
  if (row < 1) {
    screen_.PlaceCursor(CursorPosition{1, 1});
    return;
  }
  const CursorPosition start{static_cast<int>(row), echo.start.column};
  screen_.PlaceCursor(start);
  screen_.Print(std::string(static_cast<size_t>(echo.width), ' '), false);
  screen_.PlaceCursor(start);
}

EditResult LineEditor::Feed(std::string_view key, std::string_view typed) {
  if (key == kReturnKey || key == "\n") return EditResult::kDone;
  if (key == kBackspaceKey || key == "\x7f") {
    if (echoes_.empty()) return EditResult::kRefused;
    EraseLast();
    return EditResult::kEdited;
  }
  if (!IsCharacterKey(key) || text_.size() + key.size() > kMaxLineBytes) {
    return EditResult::kRefused;
  }
  echoes_.push_back(
      Echo{screen_.Cursor(), screen_.ScrollCount(), key.size(), static_cast<int>(key.size())});
  text_ += key;
  // The typed bytes spell the key only when they are its character.
  const std::optional<FileName> as_typed =
      typed.empty() ? std::nullopt : FileName::FromTyped(typed);
  name_ += as_typed && as_typed->Sjis() == key ? *as_typed : FileName::FromSjis(key);
  screen_.Print(key, false);
  return EditResult::kEdited;
}

}  // namespace morva
