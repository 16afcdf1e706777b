// The pipe console: a transcript of printed rows on the output, answers and
// keys as input lines.
#include "pipe_console.h"

#include <algorithm>
#include <streambuf>

#include "text/encoding.h"
#include "line_editor.h"
#include "text_screen.h"
#include "text/visible_text.h"
#include "text/error.h"
#include "text/text_rules.h"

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

void PipeConsole::Flush() {
  if (pending_.empty()) return;
  EndLine("");
}

void PipeConsole::EndLine(std::string_view echo_sjis) {
  // Control characters of a file name or a file's content made visible, so
  // no escape sequence reaches a terminal that reads the transcript.
  std::string line = VisibleText(pending_ + std::string(echo_sjis));
  line.erase(line.find_last_not_of(' ') + 1);
  pending_.clear();
  if (!line.empty()) out_ << line << '\n';
  out_.flush();
}

void PipeConsole::ClearScreen() {
  Flush();
  plane_.Clear();
  row_ = 1;
}

void PipeConsole::MoveCursor(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    RaiseError(kIllegalArgument, "MoveCursor");
  }
  if (row != row_) Flush();
  row_ = row;
}

void PipeConsole::SetTextColor(int color) {
  if (color < 0 || color > 31) RaiseError(kIllegalArgument, "SetTextColor");
  plane_.SetDrawColor(color % 8);
}

void PipeConsole::PrintText(std::string_view sjis) { pending_ += sjis; }

void PipeConsole::PrintLine(std::string_view sjis) {
  pending_ += sjis;
  EndLine("");
  row_ = std::min(row_ + 1, kScreenRows);
}

// The next line in Shift-JIS, without its line end; the end of the input
// is error 62.
std::string PipeConsole::ReadAnswer(const char* routine, NameSpellings* spellings) {
  std::string utf8;
  const InputLine read = ReadInputLine(in_, utf8, kMaxInputLineBytes);
  if (read == InputLine::kEnded) {
    Flush();
    MorvaError error(kReadPastEnd, routine);
    error.SetDetail("standard input ended");
    throw error;
  }
  if (read == InputLine::kTooLong) {
    Flush();
    MorvaError error(kOutOfTextSpace, routine);
    error.SetDetail("a line of standard input is longer than " + std::to_string(kMaxInputLineBytes) + " bytes");
    throw error;
  }
  if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
  std::string sjis;
  std::string kept;  // the UTF-8 of the characters taken
  bool left_out = false;
  for (size_t i = 0; i < utf8.size();) {
    size_t length = 1;
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0xF0) length = 4;
    else if (b >= 0xE0) length = 3;
    else if (b >= 0xC0) length = 2;
    length = std::min(length, utf8.size() - i);
    std::optional<std::string> ch = Utf8ToSjis(std::string_view(utf8).substr(i, length));
    if (ch && IsCharacterKey(*ch)) {
      sjis += *ch;
      kept += utf8.substr(i, length);
    } else {
      left_out = true;
    }
    i += length;
  }
  if (spellings != nullptr) {
    if (left_out) {
      spellings->RecordIncomplete(kept);
    } else {
      spellings->Convert(kept);
    }
  }
  if (left_out) {
    EndLine("");
    out_ << "(left out of the answer: characters without a Shift-JIS form or control characters)\n";
  }
  return sjis;
}

std::string PipeConsole::ReadLine() {
  std::string answer = ReadAnswer("ReadLine", spellings_);
  EndLine(answer);
  return answer;
}

std::string PipeConsole::ReadKey(const char* routine) {
  const std::string line = ReadAnswer(routine, nullptr);
  const std::string key = line.empty() ? std::string(kReturnKey) : line.substr(0, SjisCharLength(line, 0));
  EndLine(key == kReturnKey ? "" : key);
  return key;
}

}  // namespace morva
