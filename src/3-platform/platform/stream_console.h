// A console without a screen or keyboard: plain UTF-8 lines on a stream,
// for batch runs and error reports on stderr, with control characters
// shown as "?". Cursor moves and colours only end a pending line; reading
// a key is error 62, as there is nothing to read.
#pragma once

#include <cstdio>
#include <string>

#include "console.h"
#include "graphics_plane.h"

namespace morva {

class StreamConsole final : public Console {
 public:
  explicit StreamConsole(std::FILE* stream) : stream_(stream) {}
  ~StreamConsole() override;
  StreamConsole(const StreamConsole&) = delete;
  StreamConsole& operator=(const StreamConsole&) = delete;

  void ClearScreen() override;
  void MoveCursor(int row, int column) override;
  void SetTextColor(int color) override;
  void PrintText(std::string_view sjis) override;
  void PrintLine(std::string_view sjis) override;
  std::string ReadLine() override;
  std::string PollKey() override;
  std::string WaitKey() override;
  GraphicsPlane& Plane() override { return plane_; }

 private:
  // Writes the pending text, if any, as a line of its own.
  void FlushPending();
  void WriteLine(std::string_view sjis);

  std::FILE* stream_;
  std::string pending_;  // Shift-JIS text printed since the last line end
  GraphicsPlane plane_;
};

}  // namespace morva
