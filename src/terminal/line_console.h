// The console of plain lines, without a screen or a keyboard: for a
// dialogue driven through a pipe. What is printed goes out as UTF-8 lines,
// one for each row printed on, with control characters always shown as
// "?", so no escape sequence of a file name or a file's content reaches a
// terminal that shows them. Every answer and every awaited key is one line
// of the input; reading without an input or past its end is error 62, an
// input line longer than any answer a user writes is error 14.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/graphics_plane.h"

namespace morva {

// How the printed rows become lines.
enum class LineForm {
  // Every row as printed, blank ones too.
  kAsPrinted,
  // A screen's rows: trailing blanks cut, blank rows left out.
  kTranscript,
};

class LineConsole final : public Console {
 public:
  // The longest input line read, in bytes of UTF-8 before its LF.
  static constexpr size_t kMaxInputLineBytes = 64 * 1024;

  // Answers and keys are the lines of `in`, when given; `in` and `out` must
  // outlive the console.
  LineConsole(std::istream* in, std::ostream& out, LineForm form)
      : in_(in), out_(out), form_(form) {}
  ~LineConsole() override { Flush(); }
  LineConsole(const LineConsole&) = delete;
  LineConsole& operator=(const LineConsole&) = delete;

  void ClearScreen() override;
  // Another row ends the line printed so far.
  void MoveCursor(int row, int column) override;
  void SetTextColor(int color) override;
  void PrintText(std::string_view sjis) override;
  void PrintLine(std::string_view sjis) override;
  // Written out as it is, control characters shown as "?".
  void PrintUtf8Line(std::string_view utf8) override;
  // The next input line; characters a terminal would refuse (controls, and
  // those without a Shift-JIS form) are left out with a note, and the line
  // then names no file.
  FileName ReadTypedLine() override;
  // The first character of the next input line; an empty line is "\r".
  std::string PollKey() override { return ReadKey("PollKey"); }
  std::string WaitKey() override { return ReadKey("WaitKey"); }
  GraphicsPlane& Plane() override { return plane_; }

  // Writes out the line printed so far (before an outside command runs).
  void Flush();

 private:
  FileName ReadAnswer(const char* routine);
  std::string ReadKey(const char* routine);
  // Ends the line printed so far, the echo of an answer after it.
  void EndLine(std::string_view echo_sjis) { EndVisibleLine(VisibleText(echo_sjis)); }
  // The same with the echo's visible UTF-8.
  void EndVisibleLine(std::string_view echo_utf8);
  // Writes one line whole.
  void WriteLine(std::string line_utf8);

  std::istream* in_;
  std::ostream& out_;
  LineForm form_;
  GraphicsPlane plane_;
  std::string pending_;  // Shift-JIS printed on the current row so far
  int row_ = 1;
};

}  // namespace morva
