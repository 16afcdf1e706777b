// The console without a terminal, for scripts: every answer and every
// awaited key is one line of input (UTF-8), and what the program prints is
// written as plain UTF-8 lines. The end of the input ends the program with
// error 62 instead of waiting for ever; an input line longer than any
// answer a user writes is error 14.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "console.h"
#include "graphics_plane.h"
#include "name_spellings.h"

namespace morva {

class PipeConsole final : public Console {
 public:
  // The longest input line read, in bytes of UTF-8 before its LF.
  static constexpr size_t kMaxInputLineBytes = 64 * 1024;

  PipeConsole(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
  ~PipeConsole() override { Flush(); }
  PipeConsole(const PipeConsole&) = delete;
  PipeConsole& operator=(const PipeConsole&) = delete;

  void ClearScreen() override;
  void MoveCursor(int row, int column) override;
  void SetTextColor(int color) override;
  void PrintText(std::string_view sjis) override;
  void PrintLine(std::string_view sjis) override;
  // The next input line; characters a terminal would refuse (controls, and
  // those without a Shift-JIS form) are left out with a note.
  std::string ReadLine() override;
  // The first character of the next input line; an empty line is "\r".
  std::string PollKey() override { return ReadKey("PollKey"); }
  std::string WaitKey() override { return ReadKey("WaitKey"); }
  GraphicsPlane& Plane() override { return plane_; }

  // Writes out the line printed so far (before an outside command runs).
  void Flush();
  // Each answer line is recorded there as typed, when given.
  void SetSpellings(NameSpellings* spellings) { spellings_ = spellings; }

 private:
  // `spellings`, when given, records the line as it was typed.
  std::string ReadAnswer(const char* routine, NameSpellings* spellings);
  std::string ReadKey(const char* routine);
  void EndLine(std::string_view echo_sjis);

  NameSpellings* spellings_ = nullptr;
  std::istream& in_;
  std::ostream& out_;
  GraphicsPlane plane_;
  std::string pending_;  // Shift-JIS printed on the current row so far
  int row_ = 1;
};

}  // namespace morva
