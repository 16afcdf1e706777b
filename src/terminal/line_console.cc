// The line console: printed rows out as lines, answers and keys in as
// lines.
#include "terminal/line_console.h"

#include <algorithm>
#include <optional>
#include <streambuf>

#include "platform/line_editor.h"
#include "text/encoding.h"
#include "text/error.h"
#include "text/text_rules.h"
#include "text/visible_text.h"

namespace morva {
namespace {

enum class InputLine { kRead, kEnded, kTooLong };

// The next line of `in` without its LF into `line`, unless the input ends
// before it or it is longer than `most` bytes (so an input without line
// ends, such as /dev/zero, cannot grow it without bound).
InputLine ReadInputLine(std::istream& in, std::string& line, size_t most) {
  line.clear();
  std::streambuf& input = *in.rdbuf();
  for (bool any = false;; any = true) {
    const int c = input.sbumpc();
    if (c == std::char_traits<char>::eof()) return any ? InputLine::kRead : InputLine::kEnded;
    if (c == '\n') return InputLine::kRead;
    if (line.size() == most) return InputLine::kTooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

void LineConsole::Flush() {
  if (pending_.empty()) return;
  EndLine("");
}

void LineConsole::EndVisibleLine(std::string_view echo_utf8) {
  std::string line = VisibleText(pending_) + std::string(echo_utf8);
  pending_.clear();
  if (form_ == LineForm::kTranscript) {
    // The dialogue pads its fields and clears them with blanks.
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) {
      out_.flush();
      return;
    }
  }
  WriteLine(std::move(line));
}

void LineConsole::WriteLine(std::string line_utf8) {
  line_utf8 += '\n';
  out_.write(line_utf8.data(), static_cast<std::streamsize>(line_utf8.size()));
  out_.flush();
}

void LineConsole::ClearScreen() {
  Flush();
  plane_.Clear();
  row_ = 1;
}

void LineConsole::MoveCursor(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    RaiseError(kIllegalArgument, "MoveCursor");
  }
  if (row != row_) Flush();
  row_ = row;
}

void LineConsole::SetTextColor(int color) {
  if (color < 0 || color > 31) RaiseError(kIllegalArgument, "SetTextColor");
  plane_.SetDrawColor(color % 8);
}

void LineConsole::PrintText(std::string_view sjis) { pending_ += sjis; }

void LineConsole::PrintLine(std::string_view sjis) {
  pending_ += sjis;
  EndLine("");
  row_ = std::min(row_ + 1, kScreenRows);
}

void LineConsole::PrintUtf8Line(std::string_view utf8) {
  EndVisibleLine(VisibleUtf8(utf8));
  row_ = std::min(row_ + 1, kScreenRows);
}

// The next line in Shift-JIS, without its line end. The question stays in
// view above the error when there is no answer.
FileName LineConsole::ReadAnswer(const char* routine) {
  if (in_ == nullptr) {
    Flush();
    RaiseError(kReadPastEnd, routine, "there is no input to read");
  }
  std::string utf8;
  const InputLine read = ReadInputLine(*in_, utf8, kMaxInputLineBytes);
  if (read == InputLine::kEnded) {
    Flush();
    RaiseError(kReadPastEnd, routine, "standard input ended");
  }
  if (read == InputLine::kTooLong) {
    Flush();
    RaiseError(
        kOutOfTextSpace, routine,
        "a line of standard input is longer than " + std::to_string(kMaxInputLineBytes) + " bytes");
  }
  if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
  FileName answer;
  bool left_out = false;
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Character character = Utf8CharacterAt(utf8, i);
    const std::string_view typed = std::string_view(utf8).substr(i, character.length);
    i += character.length;
    std::optional<FileName> ch = character.well_formed ? FileName::FromTyped(typed) : std::nullopt;
    if (ch && IsCharacterKey(ch->Sjis())) {
      answer += *ch;
    } else {
      left_out = true;
    }
  }
  if (!left_out) return answer;
  Flush();
  WriteLine("(left out of the answer: characters without a Shift-JIS form or control characters)");
  return FileName::LeftOut(answer.Sjis());
}

FileName LineConsole::ReadTypedLine() {
  FileName answer = ReadAnswer("ReadLine");
  EndLine(answer.Sjis());
  return answer;
}

std::string LineConsole::ReadKey(const char* routine) {
  const std::string line = ReadAnswer(routine).Sjis();
  const std::string key =
      line.empty() ? std::string(kReturnKey) : line.substr(0, SjisCharLength(line, 0));
  EndLine(key == kReturnKey ? "" : key);
  return key;
}

}  // namespace morva
