// The GRA file as a sequence of whole lines: each line handed over is
// appended with CR LF to a buffer that goes to the file in large blocks, so
// the conversion makes one write call per block, not one per line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace morva {

// A GRA line at which Ngraph stops reading the file, and the plot-file
// line whose record composed it.
struct RefusedGraLine {
  int64_t plot_line = 0;
  std::string text;
  bool operator==(const RefusedGraLine&) const = default;
};

class GraWriter {
 public:
  explicit GraWriter(std::unique_ptr<ByteWriter> file);
  GraWriter(const GraWriter&) = delete;
  GraWriter& operator=(const GraWriter&) = delete;
  ~GraWriter();

  // Appends `line` and CR LF, checked for a line at which Ngraph stops
  // reading (see SetPlotLine).
  void WriteLine(std::string_view line);
  // The same for a line its composer made of fixed texts and of whole
  // numbers it wrote itself, which Ngraph always reads: not checked again.
  void WriteReadableLine(std::string_view line);
  // Appends lines that are already whole, each with its CR LF; they are
  // not checked (see NoteRefusedLine).
  void WriteLines(std::string_view lines);
  // The lines written from now on come from this plot-file line. From the
  // first call on (the free-text lines that open the file come before it)
  // WriteLine checks every line for one at which Ngraph stops reading.
  void SetPlotLine(int64_t plot_line) { plot_line_ = plot_line; }
  // The first such line, if any.
  const std::optional<RefusedGraLine>& FirstRefusedLine() const { return refused_; }
  // Keeps `refused` as the first unless one came before it.
  void NoteRefusedLine(const RefusedGraLine& refused);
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
  size_t used_ = 0;        // bytes of buffer_ not yet written
  int64_t plot_line_ = 0;  // 0: not checking yet
  std::optional<RefusedGraLine> refused_;
};

}  // namespace morva
