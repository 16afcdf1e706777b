// Runs in pieces on worker threads against runs one line after the other:
// the GRA bytes, the error and its line, and the state left for the next
// run must be the same, with a cut between any two lines.
#include "convert/chunked_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>

#include "convert/convert_plot_file.h"
#include "convert/record_kinds.h"
#include "support/convert_fixture.h"

namespace morva {
namespace {

struct RunOutcome {
  std::string gra;
  int error = 0;
  int64_t error_line = 0;
  int64_t lines_read = -1;
  CarriedState carried;
  std::optional<RefusedGraLine> refused;

  bool operator==(const RunOutcome&) const = default;
};

// Two runs back to back (the second with margins), as a margin re-run does;
// the outcome of the second, which also depends on what the first left.
template <typename Run>
RunOutcome TwoRuns(const std::string& first_plot, const std::string& second_plot, Run run) {
  ProgramState state = DefaultState();
  MemoryFileSystem files;
  RunOutcome outcome;
  for (int pass = 0; pass < 2; ++pass) {
    files.files[kPlotName] = pass == 0 ? first_plot : second_plot;
    state.LeftOffset = pass == 0 ? 0 : 150;
    state.TopOffset = pass == 0 ? 0 : -70;
    outcome = RunOutcome();
    try {
      const ConversionResult result = run(state, files);
      outcome.lines_read = result.lines_read;
      outcome.refused = result.refused;
    } catch (const MorvaError& error) {
      outcome.error = error.number();
      outcome.error_line = error.plot_line();
    }
    EXPECT_EQ(files.open_files, 0);
    outcome.gra = files.files[kGraName];
  }
  outcome.carried = state.Carried;
  return outcome;
}

void ExpectSameAsOneByOne(const std::string& first_plot, const std::string& second_plot) {
  RecordingDrawing drawing;
  const RunOutcome expected =
      TwoRuns(first_plot, second_plot, [&](ProgramState& state, MemoryFileSystem& files) {
        return ConvertPlotFile(state, files, drawing);
      });
  if (expected.error == 0) {
    // The line reported is the first the full rule finds past the header.
    const std::vector<std::string> lines = SplitCrLf(expected.gra);
    EXPECT_EQ(expected.refused ? expected.refused->text : "",
              FirstRefusedByRule(std::vector<std::string>(lines.begin() + 6, lines.end())));
  }
  // Two read one line after the other wherever a piece of 5 or 40 bytes
  // has no line end that can be told; the last two translate the pieces
  // without threads, as the fuzz target does.
  for (const ChunkOptions options :
       {ChunkOptions{1, 1}, ChunkOptions{1, 3}, ChunkOptions{7, 2}, ChunkOptions{64, 4},
        ChunkOptions{1, 2, 5}, ChunkOptions{16, 3, 40}, ChunkOptions{3, -1},
        ChunkOptions{1, -1, 5}}) {
    SCOPED_TRACE("pieces of " + std::to_string(options.chunk_bytes) + " bytes, " +
                 std::to_string(options.workers) + " workers, long lines from " +
                 std::to_string(options.long_line_bytes) + " bytes");
    const RunOutcome got =
        TwoRuns(first_plot, second_plot, [&](ProgramState& state, MemoryFileSystem& files) {
          return ConvertPlotFileInChunks(state, files, options);
        });
    EXPECT_TRUE(got == expected) << "GRA in pieces:\n"
                                 << got.gra << "\none by one:\n"
                                 << expected.gra << "\nerrors " << got.error << "/"
                                 << expected.error << " at " << got.error_line << "/"
                                 << expected.error_line;
  }
}

TEST(ChunkedConversion, SameAsOneLineAfterTheOther) {
  struct Case {
    const char* name;
    std::string first;
    std::string second;
  } cases[] = {
      {"empty files", "", ""},
      {"one pen throughout", PlotFile({"L 0 0 1 1 0 1", "C 1 2 3 0 1", "L 5 6 7 8 0 1"}),
       PlotFile({"L 0 0 1 1 0 1"})},
      {"pen changes and repeats",
       PlotFile({"L 0 0 1 1 0 1", "L 0 0 1 1 1 2", "L 0 0 1 1 1 2", "L 0 0 1 1 0 1"}),
       PlotFile({"L 0 0 1 1 0 1", "L 0 0 1 1 0 1"})},
      {"short lines read tokens of earlier lines and runs",
       PlotFile({"L 10 20 30 40 0 1", "L 5 0 1", "C 9", "L 7"}),
       PlotFile({"L 3", "B 3 1 1 0 2", "A 1 2"})},
      {"unknown line kinds before and after known ones",
       PlotFile({"L 0 0 1 1 x 1", "L 0 0 1 1 2 3", "L 0 0 1 1 y 4"}),
       PlotFile({"C 0 0 1 z 5", "C 0 0 1 1 5"})},
      {"every record kind with trailing spaces",
       PlotFile({"L 1 2 3 4 0 1 ", "A 0 0 1 0 90 2 2 ", "C 1 2 3 3 4 ", "B 2 0 0 10 10 0 7 ",
                 "K 120.5 45 0041 350 400 90 0 1 X", "K 0 0 3021 353 353 0 4 5"}),
       PlotFile({"K 1 2 0041 0 0 0 0.0 6"})},
      {"skipped lines", PlotFile({"", " L 0 0 1 1 0 1", "X", "l 1", "L 0 0 1 1 0 1"}),
       PlotFile({"X 1 2 3"})},
      {"skipped lines after a dashed line", PlotFile({"L 0 0 1 1 1 2", "X 1"}),
       PlotFile({"", "X"})},
      {"line ends, NUL and the end-of-file byte",
       std::string("L 0 0 1 1 0 1\rL 1\n\r2 3 4 0 1\r\n\0C 0 0 1 0 1\r\r\n", 45),
       "C 0 0 1 0 2\r\n\x1A"
       "C 0 0 1 0 3\r\n"},
      {"an error in the first run", PlotFile({"L 0 0 1 1 0 1", "L 0 0 1 1 0 99", "L 0 0 1 1 0 1"}),
       PlotFile({"L 0 0 1 1 0 1"})},
      {"an error in the second run after many lines", PlotFile({"C 0 0 1 0 1"}),
       PlotFile({"C 0 0 1 0 1", "C 0 0 2 0 1", "C 0 0 3 0 2", "A 0 0 1 0 361 0 2", "C 0 0 4 0 2"})},
      {"a polyline that reads past the table", PlotFile({"L 0 0 1 1 0 1", "B 1000 0 0 10 10 0 1"}),
       ""},
      {"a line of too many tokens",
       PlotFile({"C 0 0 1 0 1", "B" + std::string(2001 * 2, ' ') + "0 1"}), ""},
      {"a line much longer than a piece",
       PlotFile({"L 0 0 1 1 0 1", "C 1 2 " + std::string(100000, '3') + " 0 1", "L 0 0 1 1 0 1"}),
       ""},
      {"a last line without CR LF", PlotFile({"L 0 0 1 1 0 1"}) + "C 0 0 1 0 3", "C 0 0 1 0 3"},
      {"a long run of NUL bytes inside a line and between lines",
       PlotFile({"L 0 0 1 1 0 1"}) + "C 0 0" + std::string(3000, '\0') + " 1 0 2\r\n" +
           std::string(3000, '\0') + PlotFile({"L 5 0 1", "C 1 2 3 0 3"}),
       std::string(5000, '\0')},
      {"lines ended by LF alone",
       std::string("C 0 0 1 0 1\r\n") +
           [] {
             std::string lines;
             for (int i = 0; i < 400; ++i) lines += "L 0 0 1 1 0 1\n";
             return lines;
           }() +
           "\r\nC 0 0 1 0 1\r\n",
       ""},
      {"empty lines whose CRs follow LFs",
       PlotFile({"C 0 0 1 0 1"}) +
           [] {
             std::string lines;
             for (int i = 0; i < 200; ++i) lines += "\r\n";
             return lines;
           }() +
           PlotFile({"L 5 6 7 8 0 2"}) + "\r\n\r\n\x1A" + "C 0 0 1 0 1\r\n",
       "\r\n\r\n\r\nL 1"},
      {"a long line of many tokens and kept LFs and CRs before its end",
       PlotFile({"L 0 0 1 1 0 1"}) + "B" + std::string(2500, ' ') + "\n\r \n\r0 1\r\n" +
           PlotFile({"C 0 0 1 0 1"}),
       PlotFile({"C 0 0 1 0 1"})},
      {"lines Ngraph stops at, the first one counts",
       PlotFile({"L 0 0 1 1 0 1", "C 0 0  0 1", "L 0 0 1 1 0 1", "C 0 0  0 2"}),
       PlotFile(
           {"L 0 0 1 1 0 1", "L 0 0 1 1 0 1", "L 0 0 1 1 0 1", "K 0 0 0041 350 350 -- 0 1 X"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameAsOneByOne(c.first, c.second);
  }
}

// The lines of every record kind of the table: its sample lines and their
// shortened forms, which take the tokens they lack from the lines before
// them (the first tokens alone, or the first tokens and the last two, pen
// and line kind as a short line ends).
std::vector<std::string> RecordKindLines() {
  std::vector<std::string> lines;
  for (const RecordKindEntry& kind : kRecordKinds) {
    for (const std::string_view sample : kind.samples) {
      std::vector<std::string> tokens;
      for (size_t start = 0;;) {
        const size_t space = sample.find(' ', start);
        tokens.emplace_back(sample.substr(start, space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
      }
      std::string first = tokens[0];
      for (size_t kept = 1; kept <= tokens.size(); ++kept) {
        lines.push_back(first);
        if (kept + 2 < tokens.size()) {
          lines.push_back(first + " " + tokens[tokens.size() - 2] + " " + tokens.back());
        }
        if (kept < tokens.size()) first += " " + tokens[kept];
      }
    }
  }
  return lines;
}

// Each kind's lines after its first sample: a translator that reads a
// token the line does not set must read what the line before left.
TEST(ChunkedConversion, EveryRecordKindReadsTheTokensBefore) {
  const std::vector<std::string> lines = RecordKindLines();
  for (const RecordKindEntry& kind : kRecordKinds) {
    const std::string sample(kind.samples[0]);
    for (const std::string& line : lines) {
      if (line[0] != kind.letter) continue;
      SCOPED_TRACE(sample + " | " + line);
      // The second run starts with the line, after what the first left.
      ExpectSameAsOneByOne(PlotFile({sample, line}), PlotFile({line}));
    }
  }
}

// Random plot files of the record kinds' lines and of malformed lines.
TEST(ChunkedConversion, SameOnRandomPlotFiles) {
  std::mt19937 random(20261220);
  std::vector<std::string> pieces = RecordKindLines();
  for (const char* odd : {"L 5 0 1", "L 7", "C 1 2 -3 0 3", "A 1 2 3 0 400 2 4",
                          "K 1 2 30 350 350 0 1 2", "X 1 2", "", " L 0 0 1 1 0 1", "L 0 0 1 1 x 1",
                          "L 0 0 1 1 0 1 ", "C 0 0 1 0 12", "L 1.7 2.2 3 4 0 2.5", "C 0 0  0 1"}) {
    pieces.emplace_back(odd);
  }
  const char* ends[] = {"\r\n", "\r\n", "\r\n", "\r", "\n", "\r\r\n"};
  for (int file = 0; file < 60; ++file) {
    std::string plots[2];
    for (std::string& plot : plots) {
      const int lines = static_cast<int>(random() % 30);
      for (int i = 0; i < lines; ++i) {
        plot += pieces[random() % pieces.size()];
        plot += ends[random() % std::size(ends)];
      }
    }
    SCOPED_TRACE("random file " + std::to_string(file) + ":\n" + plots[0] + "\n--\n" + plots[1]);
    ExpectSameAsOneByOne(plots[0], plots[1]);
  }
}

// A file that fails part of the way: the lines read whole before the
// failure are in the GRA file and the error names the line it cut short,
// as in a run one line after the other.
TEST(ChunkedConversion, ReadErrorKeepsTheWholeLinesBefore) {
  class FailingFiles final : public FileSystem {
   public:
    explicit FailingFiles(std::string data) : data_(std::move(data)) {}
    std::unique_ptr<ByteReader> OpenForReading(const FileName&) override {
      class Reader final : public ByteReader {
       public:
        explicit Reader(std::string_view data) : data_(data) {}
        size_t Read(char* buffer, size_t size) override {
          if (data_.empty()) RaiseError(kDeviceIoError, "Read");
          const size_t n = std::min(size, data_.size());
          std::memcpy(buffer, data_.data(), n);
          data_.remove_prefix(n);
          return n;
        }

       private:
        std::string_view data_;
      };
      return std::make_unique<Reader>(data_);
    }
    std::unique_ptr<ByteWriter> OpenForWriting(const FileName& name, WriteMode mode) override {
      return memory.OpenForWriting(name, mode);
    }
    FileIdentity Identify(const FileName& name) override { return memory.Identify(name); }
    FileName FoundName(const FileName& name) override { return memory.FoundName(name); }
    void Remove(const FileName& name) override { memory.Remove(name); }
    MemoryFileSystem memory;

   private:
    std::string data_;
  };
  struct Case {
    const char* name;
    std::string data;
    int64_t error_line;
    std::string records;
  } cases[] = {
      {"in a line", "C 0 0 1 0 1\r\nC 0 0 2 0 1\r\nC 0 0", 3,
       "A,4,0,20,0,0,\r\nC,4,0,0,1,0,\r\nC,4,0,0,2,0,\r\n"},
      {"after empty lines", "C 0 0 1 0 1\r\n\r\n\r\nC 0 0", 4, "A,4,0,20,0,0,\r\nC,4,0,0,1,0,\r\n"},
      {"at a line start", "C 0 0 1 0 1\r\n", 1, "A,4,0,20,0,0,\r\nC,4,0,0,1,0,\r\n"},
      {"after a CR, before an LF could come", "C 0 0 1 0 1\r", 1, ""},
  };
  for (const Case& c : cases) {
    for (const ChunkOptions options :
         {ChunkOptions{5, 2}, ChunkOptions{1000, 1}, ChunkOptions{1, 2, 3}}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(options.chunk_bytes) +
                   " bytes");
      FailingFiles files(c.data);
      ProgramState state = DefaultState();
      try {
        ConvertPlotFileInChunks(state, files, options);
        FAIL() << "no error";
      } catch (const MorvaError& error) {
        EXPECT_EQ(error.number(), kDeviceIoError);
        EXPECT_EQ(error.plot_line(), c.error_line);
      }
      EXPECT_EQ(files.memory.files[kGraName], GraHeader() + c.records);
      EXPECT_EQ(files.memory.open_files, 0);
    }
  }
}

// A disk that fills up: the error is raised with a line number, and the
// file keeps the bytes that fitted, the start of what a full disk would
// hold, whether the blocks are written on the joining thread or on a
// writer thread of their own (pieces whose lines are handed over whole).
TEST(ChunkedConversion, FullDiskKeepsWhatFitted) {
  std::string plot;
  for (int i = 0; i < 20000; ++i) plot += "C 1000 2000 " + std::to_string(i) + " 0 1\r\n";
  ProgramState whole_state = DefaultState();
  MemoryFileSystem whole;
  whole.files[kPlotName] = plot;
  ConvertPlotFileInChunks(whole_state, whole, ChunkOptions{});
  const std::string gra = whole.files[kGraName];
  // The last block goes out as the file is closed: a failure there leaves
  // no file, as an output is whole or absent.
  const size_t at_close = gra.size() - 3;
  for (const size_t space : {size_t{10}, size_t{70000}, gra.size() / 2, at_close}) {
    for (const ChunkOptions options : {ChunkOptions{64, 2}, ChunkOptions{32768, 3}}) {
      SCOPED_TRACE(std::to_string(space) + " bytes of room, pieces of " +
                   std::to_string(options.chunk_bytes) + " bytes");
      ProgramState state = DefaultState();
      MemoryFileSystem files;
      files.files[kPlotName] = plot;
      files.disk_space = space;
      try {
        ConvertPlotFileInChunks(state, files, options);
        FAIL() << "no error";
      } catch (const MorvaError& error) {
        EXPECT_EQ(error.number(), kDiskFull);
        if (space > GraHeader().size() && space != at_close) {
          EXPECT_GT(error.plot_line(), 0);
        }
      }
      if (space == at_close) {
        EXPECT_EQ(files.files.count(kGraName), 0u);
      } else {
        EXPECT_TRUE(files.files[kGraName] == gra.substr(0, space));
      }
      EXPECT_EQ(files.open_files, 0);
    }
  }
}

}  // namespace
}  // namespace morva
