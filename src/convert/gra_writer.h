// The GRA file as a sequence of whole lines: each line handed over is
// appended with CR LF to a buffer that goes to the file in large blocks, so
// the conversion makes one write call per block, not one per line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace morva {

class BackgroundWriter;

// A GRA line at which Ngraph stops reading the file (as
// GraLineNgraphStopsAt names it), and the plot-file line whose record
// composed it.
struct RefusedGraLine {
  int64_t plot_line = 0;
  std::string text;      // of a line too long to hold, its first kMostShownBytes
  int64_t left_out = 0;  // the bytes of the line past `text`
  bool operator==(const RefusedGraLine&) const = default;
};

// A character of a text record whose Shift-JIS bytes hold a backslash
// (0x5C): Ngraph reads the backslash as an escape and draws nothing,
// though the file holds the character. The plot-file line of its record.
struct HiddenCharacter {
  int64_t plot_line = 0;
  std::string character;
  bool operator==(const HiddenCharacter&) const = default;
};

// The most of a refused line that is kept to be shown.
constexpr size_t kMostShownBytes = 64 * 1024;

// A stretch of the plot file written at byte `at` of a composed line: a
// token too long to hold, its NUL bytes left out.
struct PlotFileInsertion {
  size_t at = 0;
  uint64_t begin = 0;  // file offsets
  uint64_t end = 0;
  uint64_t length = 0;  // the bytes written
};

class GraWriter {
 public:
  explicit GraWriter(std::unique_ptr<ByteWriter> file);
  // A writer whose lines are kept in `out` (its bytes dropped, its storage
  // used) to be joined to a file later: Close leaves them there, written
  // nowhere else and never copied.
  explicit GraWriter(std::string& out);
  GraWriter(const GraWriter&) = delete;
  GraWriter& operator=(const GraWriter&) = delete;
  ~GraWriter();

  // Appends `line` and CR LF, checked for a line at which Ngraph stops
  // reading (see SetPlotLine).
  void WriteLine(std::string_view line);
  // The same for a line its composer made of fixed texts and of whole
  // numbers it wrote itself, which Ngraph always reads: not checked again.
  void WriteReadableLine(std::string_view line);
  // Room in the buffer for a line of at most `most` bytes that its
  // composer writes there itself, of fixed texts and whole numbers as for
  // WriteReadableLine; EndReadableLine(size) then adds its CR LF.
  char* ReadableLineSpace(size_t most) {
    if (used_ + most + 2 > buffer_.size()) MakeRoom(most + 2);
    return buffer_.data() + used_;
  }
  void EndReadableLine(size_t size) {
    char* out = buffer_.data() + used_ + size;
    out[0] = '\r';
    out[1] = '\n';
    used_ += size + 2;
  }
  // WriteLine for `line` with stretches of the plot file inserted, read
  // back from `plot` and written as they are read, so the line is never
  // held whole. A stretch that no longer reads as it did (the file
  // changed) is error 57.
  void WriteLineWithInsertions(std::string_view line, std::span<const PlotFileInsertion> insertions,
                               ByteReader& plot);
  // Appends lines that are already whole, each with its CR LF; they are
  // not checked (see NoteRefusedLine).
  void WriteLines(std::string_view lines);
  // The same for the bytes of `lines` from `from` on, whose storage the
  // writer may take, leaving `lines` with a buffer it has written (stale
  // bytes) or none. Taken blocks go to a writer thread, or are held until
  // they make one large write; short ones are copied as WriteLines does.
  void WriteLinesTaken(std::string& lines, size_t from);
  // From now on blocks are written by a thread of their own while the
  // conversion goes on (a system that refuses the thread: as before). A
  // failed write is raised at the next block handed over, at WaitForWrites
  // or at Close; nothing after it reaches the file.
  void WriteInBackground();
  // Waits until the blocks handed over are written; raises a failed write.
  void WaitForWrites();
  // The lines written from now on come from this plot-file line. From the
  // first call on (the free-text lines that open the file come before it)
  // WriteLine checks every line for one at which Ngraph stops reading.
  void SetPlotLine(int64_t plot_line) { plot_line_ = plot_line; }
  // The first such line, if any.
  const std::optional<RefusedGraLine>& FirstRefusedLine() const { return refused_; }
  // Keeps `refused` as the first unless one came before it.
  void NoteRefusedLine(const RefusedGraLine& refused);
  // A character written that Ngraph will not show (see HiddenCharacter);
  // the first one is kept, with the plot-file line of SetPlotLine.
  void NoteHiddenCharacter(std::string_view character);
  // The same for one of a piece of the plot file, its line counted there.
  void NoteHiddenCharacter(const HiddenCharacter& hidden);
  const std::optional<HiddenCharacter>& FirstHiddenCharacter() const { return hidden_; }
  // Writes out what the buffer holds and puts the file under its name;
  // errors of the file layer (a full disk) are raised, and the earlier file
  // of the name is then left as it was.
  void Close();
  // After an error elsewhere: keeps as much as the file takes under its
  // name and raises nothing, so the first error is the one reported. A
  // writer destroyed without either leaves no file.
  void CloseAfterError();

 private:
  void Flush();
  void Flush(ByteWriter& file);
  // Writes bytes straight to the file, after those handed over before.
  void WriteNow(const char* data, size_t size);
  // Appends bytes, in parts when they do not fit.
  void Append(const char* data, size_t size);
  // Flushes, and grows the buffer to hold `size` bytes when it is smaller.
  void MakeRoom(size_t size);
  // Writes the taken blocks held, then `after`, in one call of the file
  // layer; the blocks are let go whatever it gives.
  void WriteTaken(std::string_view after);

  std::unique_ptr<ByteWriter> file_;
  // After file_, so it stops before the file goes.
  std::unique_ptr<BackgroundWriter> background_;
  std::string* kept_in_ = nullptr;  // the string of a writer that keeps its lines
  std::string buffer_;
  std::vector<char> read_back_;  // for WriteLineWithInsertions
  size_t used_ = 0;              // bytes of buffer_ not yet written
  // Blocks taken by WriteLinesTaken and not yet written (they come before
  // the buffer's bytes), and written ones kept for the blocks to come.
  struct TakenBlock {
    std::string bytes;
    size_t from = 0;
    size_t to = 0;
  };
  std::vector<TakenBlock> taken_;
  size_t taken_bytes_ = 0;
  std::vector<std::string> spare_blocks_;
  std::vector<std::string_view> parts_;  // for WriteTaken
  int64_t plot_line_ = 0;                // 0: not checking yet
  std::optional<RefusedGraLine> refused_;
  std::optional<HiddenCharacter> hidden_;
};

}  // namespace morva
