// The GRA file as a sequence of whole lines: each line handed over is
// appended with CR LF to a buffer that goes to the file in large blocks, so
// the conversion makes one write call per block, not one per line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace morva {

class GraWriter {
 public:
  explicit GraWriter(std::unique_ptr<ByteWriter> file);
  GraWriter(const GraWriter&) = delete;
  GraWriter& operator=(const GraWriter&) = delete;
  ~GraWriter();

  // Appends `line` and CR LF.
  void WriteLine(std::string_view line);
  // Appends lines that are already whole, each with its CR LF.
  void WriteLines(std::string_view lines);
  // Writes out what the buffer holds and closes the file; errors of the
  // file layer (a full disk) are raised.
  void Close();
  // The same after an error elsewhere: keeps as much as the file takes and
  // raises nothing, so the first error is the one reported.
  void CloseAfterError();

 private:
  void Flush();
  // Flushes, and grows the buffer to hold `size` bytes when it is smaller.
  void MakeRoom(size_t size);

  std::unique_ptr<ByteWriter> file_;
  std::vector<char> buffer_;
  size_t used_ = 0;  // bytes of buffer_ not yet written
};

}  // namespace morva
