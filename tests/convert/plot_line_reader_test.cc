// Line ends, NUL and end-of-file bytes of the plot file, read through the
// block buffer and through a file that hands over one byte at a time (so
// every CR LF pair is also split across two reads).
#include "convert/plot_line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "support/convert_fixture.h"

namespace morva {
namespace {

class ByteAtATimeReader final : public ByteReader {
 public:
  explicit ByteAtATimeReader(std::string data) : data_(std::move(data)) {}
  size_t Read(char* buffer, size_t size) override {
    if (size == 0 || position_ == data_.size()) return 0;
    buffer[0] = data_[position_++];
    return 1;
  }

 private:
  std::string data_;
  size_t position_ = 0;
};

// `in_place`: through the reader's own line (most lines handed out where
// they stand in the block), else into the caller's string. Every token is
// held whole: these are the line ends.
Lines ReadAll(std::unique_ptr<ByteReader> file, bool in_place = false) {
  PlotLineReader reader(std::move(file), 0, SIZE_MAX);
  Lines lines;
  std::string line = "left over";
  while (!reader.AtEnd()) {
    if (in_place) {
      lines.emplace_back(reader.ReadLine());
    } else {
      reader.ReadLine(line);
      lines.push_back(line);
    }
  }
  return lines;
}

// Compared whole, without printing lines of many kilobytes.
void ExpectLines(const Lines& got, const Lines& expected) {
  size_t size = 0;
  for (const std::string& line : expected) size += line.size();
  if (size < 1000) {
    EXPECT_EQ(got, expected);
  } else {
    EXPECT_TRUE(got == expected);
  }
}

struct LineEndCase {
  const char* name;
  std::string data;
  Lines lines;
};

// The line ends of the plot file, for the reader and for the threaded
// conversion's cut alike.
std::vector<LineEndCase> LineEndCases() {
  using namespace std::string_literals;
  const std::string long_line(300000, 'x');
  // The CR the last byte of the reader's first 64 KiB block, its LF the
  // first of the next.
  const std::string block_line(64 * 1024 - 1, 'x');
  // Of a line of more than 2001 tokens the split reads no further than its
  // 2001st space, where it stops on error 9: the rest is read and dropped,
  // up to the line's own end (kept LFs, CRs after them and NUL bytes
  // included).
  const std::string kept = "B" + std::string(2001, ' ');
  std::string lf_lines;
  for (int i = 0; i < 10000; ++i) lf_lines += "L 1 2\n";
  std::string lf_lines_kept;
  for (int i = 0; i < 1000; ++i) lf_lines_kept += "L 1 2\n";
  return {
      {"empty file", "", {}},
      {"CR LF lines", "L 1\r\nL 2\r\n", {"L 1", "L 2"}},
      {"last line without CR LF", "L 1\r\nL 2", {"L 1", "L 2"}},
      {"CR alone ends a line", "a\rb\r", {"a", "b"}},
      {"CR CR LF: an empty line", "a\r\r\nb", {"a", "", "b"}},
      {"an empty line between", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"empty lines whose CRs follow LFs",
       "a\r\n\r\n\r\n\r\nb\r\n\r\n",
       {"a", "", "", "", "b", ""}},
      {"a file that starts with empty lines", "\r\r\n\r\na\r", {"", "", "", "a"}},
      {"an LF inside a line is kept", "a\nb\r\n", {"a\nb"}},
      {"a CR right after a kept LF is kept", "a\n\rb\r\nc", {"a\n\rb", "c"}},
      {"an LF after the line end starts the next line", "a\r\n\nb\r\n", {"a", "\nb"}},
      {"LF CR LF after a line end", "a\r\n\n\r\nb\r", {"a", "\n\r\nb"}},
      {"lines ended by LF alone", "a\nb\nc\n\r\nd\r\n", {"a\nb\nc\n\r\nd"}},
      {"NUL bytes are dropped", "L\0 1\r\n\0\0b\0"s, {"L 1", "b"}},
      {"NUL bytes between a CR and its LF", "a\r\0\nb\r\n"s, {"a", "\nb"}},
      {"NUL bytes alone after the last line end", "a\r\n\0\0\0"s, {"a", ""}},
      {"0x1A ends the file at a line start",
       "a\r\n\x1A"
       "b\r\n",
       {"a"}},
      {"0x1A alone", "\x1A", {}},
      {"0x1A inside a line ends it and the file",
       "ab\x1A"
       "cd\r\nef\r\n",
       {"ab"}},
      {"0x1A after a CR", "a\r\x1A\n", {"a"}},
      {"0x1A after a kept LF", "a\n\x1A\r\n", {"a\n"}},
      {"other control bytes and high bytes are ordinary",
       "L\t1\x05 2345678\x19\x1B\r\n\x9B\xFF\x80\x81\x40"
       "abcdefghijklmnop\nq\r\n",
       {"L\t1\x05 2345678\x19\x1B",
        "\x9B\xFF\x80\x81\x40"
        "abcdefghijklmnop\nq"}},
      {"long lines with NUL and LF",
       "abcdefghij\0klmnopq\r\nabcdefgh\nijklmnop\n\rq\r\n"s,
       {"abcdefghijklmnopq", "abcdefgh\nijklmnop\n\rq"}},
      {"lines longer than the reader's block come whole",
       long_line + "\r\n" + long_line + "y\r\nz",
       {long_line, long_line + "y", "z"}},
      {"a CR LF split between two blocks", block_line + "\r\ny\r\n", {block_line, "y"}},
      {"too many tokens: spaces only",
       "B" + std::string(70000, ' ') + "\r\nC 1\r\n",
       {kept, "C 1"}},
      {"too many tokens: kept LF, CR and NUL bytes in the rest",
       "B" + std::string(70000, ' ') + "x\n\r y\0\0 \r\nC 1"s,
       {kept, "C 1"}},
      {"too many tokens: lines ended by LF alone",
       lf_lines + "E\r\nC 1",
       {lf_lines_kept + "L ", "C 1"}},
      {"too many tokens: 2000 spaces come whole",
       "B" + std::string(2000, ' ') + std::string(70000, 'x') + "\r\n",
       {"B" + std::string(2000, ' ') + std::string(70000, 'x')}},
  };
}

TEST(PlotLineReader, LineEnds) {
  for (const LineEndCase& c : LineEndCases()) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.files["F"] = c.data;
    for (const bool in_place : {false, true}) {
      ExpectLines(ReadAll(files.OpenForReading("F"), in_place), c.lines);
      ExpectLines(ReadAll(std::make_unique<ByteAtATimeReader>(c.data), in_place), c.lines);
    }
  }
}

// The bytes handed to the cutter in blocks of `block` bytes, cut after
// every block as far as the cutter can tell.
std::vector<std::string> CutIntoPieces(const std::string& data, size_t block) {
  std::vector<std::string> pieces;
  PlotLineCutter cutter;
  for (size_t start = 0; start < data.size(); start += block) {
    if (cutter.Add(std::string_view(data).substr(start, block))) break;
    std::string piece = cutter.TakeWholeLines();
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  std::string rest = cutter.TakeAll();
  if (!rest.empty()) pieces.push_back(std::move(rest));
  return pieces;
}

// The same as the threaded conversion cuts: blocks read straight into the
// cutter, each piece taken into a buffer that went round before and still
// holds bytes past the piece (here two buffers, filled with "#" at first).
std::vector<std::string> CutIntoPiecesInTurnedBuffers(const std::string& data, size_t block) {
  class BlockReader final : public ByteReader {
   public:
    BlockReader(std::string_view data, size_t block) : data_(data), block_(block) {}
    size_t Read(char* buffer, size_t size) override {
      const size_t n = std::min({size, block_, data_.size()});
      std::memcpy(buffer, data_.data(), n);
      data_.remove_prefix(n);
      return n;
    }

   private:
    std::string_view data_;
    size_t block_;
  };
  std::vector<std::string> pieces;
  PlotLineCutter cutter;
  BlockReader file(data, block);
  std::string buffers[2] = {std::string(2 * block + 8, '#'), std::string(block, '#')};
  for (size_t turn = 0;; ++turn) {
    bool ended = false;
    if (cutter.ReadFrom(file, block, ended) == 0 || ended) break;
    std::string& buffer = buffers[turn % 2];
    const size_t size = cutter.TakeWholeLines(buffer);
    if (size != 0) pieces.push_back(buffer.substr(0, size));
  }
  std::string rest = cutter.TakeAll();
  if (!rest.empty()) pieces.push_back(std::move(rest));
  return pieces;
}

// Each piece read alone (also in place, as a worker reads it) gives the
// lines the reader gives of the whole file, wherever the blocks end.
TEST(PlotLineCutter, PiecesReadAloneAsInTheWholeFile) {
  for (const LineEndCase& c : LineEndCases()) {
    for (const size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{4096}, c.data.size() + 1}) {
      for (const bool turned : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block) + " bytes" +
                     (turned ? ", buffers turned" : ""));
        const std::vector<std::string> pieces =
            turned ? CutIntoPiecesInTurnedBuffers(c.data, block) : CutIntoPieces(c.data, block);
        Lines lines;
        Lines lines_in_place;
        std::string joined;
        for (const std::string& piece : pieces) {
          MemoryFileSystem files;
          files.files["F"] = piece;
          for (std::string& line : ReadAll(files.OpenForReading("F")))
            lines.push_back(std::move(line));
          PlotLineReader in_place(piece, 0, SIZE_MAX);
          while (!in_place.AtEnd()) in_place.ReadLine(lines_in_place.emplace_back());
          joined += piece;
        }
        ExpectLines(lines, c.lines);
        ExpectLines(lines_in_place, c.lines);
        EXPECT_TRUE(joined == c.data.substr(0, c.data.find('\x1A')));
      }
    }
  }
}

// Where the cut goes in the bytes held: after the last CR that follows no
// LF and is not the last byte, with its LF.
TEST(PlotLineCutter, CutsAfterTheLastLineEndThatCanBeTold) {
  struct Case {
    const char* held;
    const char* piece;
  } cases[] = {
      {"a\r\nb\r\nc", "a\r\nb\r\n"},
      {"a\rb", "a\r"},
      {"a\r\n", "a\r\n"},
      {"a\r", ""},
      {"a\n\rb\r", ""},
      {"a\n\rb\r\n", "a\n\rb\r\n"},
      {"a\r\n\r\n", "a\r\n"},
      {"\r\n\r\nb", "\r\n"},
      {"abc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    PlotLineCutter cutter;
    EXPECT_FALSE(cutter.Add(c.held));
    EXPECT_EQ(cutter.TakeWholeLines(), c.piece);
    EXPECT_EQ(cutter.TakeAll(), std::string(c.held).substr(std::string(c.piece).size()));
  }
}

// A file that fails while it is read: the error leaves the reader.
TEST(PlotLineReader, ReadErrorsAreRaised) {
  class FailingReader final : public ByteReader {
   public:
    size_t Read(char* buffer, size_t size) override {
      if (calls_++ == 0 && size >= 4) {
        std::memcpy(buffer, "L 1\r", 4);
        return 4;
      }
      RaiseError(kDeviceIoError, "Read");
    }

   private:
    int calls_ = 0;
  };
  PlotLineReader reader(std::make_unique<FailingReader>());
  std::string line;
  ASSERT_FALSE(reader.AtEnd());
  try {
    reader.ReadLine(line);
    FAIL() << "no error";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), kDeviceIoError);
  }
}

}  // namespace
}  // namespace morva
