// Line ends, NUL and end-of-file bytes of the plot file, read through the
// block buffer and through a file that hands over one byte at a time (so
// every CR LF pair is also split across two reads).
#include "convert/plot_line_reader.h"

#include <gtest/gtest.h>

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
// they stand in the block), else into the caller's string.
Lines ReadAll(std::unique_ptr<ByteReader> file, bool in_place = false) {
  PlotLineReader reader(std::move(file));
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

TEST(PlotLineReader, LineEndsAndSpecialBytes) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string data;
    Lines lines;
  } cases[] = {
      {"empty file", "", {}},
      {"CR LF lines", "L 1\r\nL 2\r\n", {"L 1", "L 2"}},
      {"last line without CR LF", "L 1\r\nL 2", {"L 1", "L 2"}},
      {"CR alone ends a line", "a\rb\r", {"a", "b"}},
      {"CR CR LF: an empty line", "a\r\r\nb", {"a", "", "b"}},
      {"an empty line between", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"an LF inside a line is kept", "a\nb\r\n", {"a\nb"}},
      {"a CR right after a kept LF is kept", "a\n\rb\r\nc", {"a\n\rb", "c"}},
      {"an LF after the line end starts the next line", "a\r\n\nb\r\n", {"a", "\nb"}},
      {"LF CR LF after a line end", "a\r\n\n\r\nb\r", {"a", "\n\r\nb"}},
      {"NUL bytes are dropped", "L\0 1\r\n\0\0b\0"s, {"L 1", "b"}},
      {"0x1A ends the file at a line start", "a\r\n\x1A" "b\r\n", {"a"}},
      {"0x1A alone", "\x1A", {}},
      {"0x1A inside a line ends it and the file", "ab\x1A" "cd\r\nef\r\n", {"ab"}},
      {"0x1A after a CR", "a\r\x1A\n", {"a"}},
      {"other control bytes and high bytes are ordinary",
       "L\t1\x05 2345678\x19\x1B\r\n\x9B\xFF\x80\x81\x40" "abcdefghijklmnop\nq\r\n",
       {"L\t1\x05 2345678\x19\x1B", "\x9B\xFF\x80\x81\x40" "abcdefghijklmnop\nq"}},
      {"long lines with NUL and LF", "abcdefghij\0klmnopq\r\nabcdefgh\nijklmnop\n\rq\r\n"s,
       {"abcdefghijklmnopq", "abcdefgh\nijklmnop\n\rq"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.files["F"] = c.data;
    for (const bool in_place : {false, true}) {
      EXPECT_EQ(ReadAll(files.OpenForReading("F"), in_place), c.lines);
      EXPECT_EQ(ReadAll(std::make_unique<ByteAtATimeReader>(c.data), in_place), c.lines);
    }
  }
}

TEST(PlotLineReader, LinesLongerThanTheBufferComeWhole) {
  const std::string long_line(300000, 'x');
  MemoryFileSystem files;
  files.files["F"] = long_line + "\r\n" + long_line + "y\r\nz";
  // The CR the last byte of the first 64 KiB block, its LF the first of the next.
  const std::string block_line(64 * 1024 - 1, 'x');
  files.files["G"] = block_line + "\r\ny\r\n";
  for (const bool in_place : {false, true}) {
    EXPECT_EQ(ReadAll(files.OpenForReading("F"), in_place), (Lines{long_line, long_line + "y", "z"}));
    EXPECT_EQ(ReadAll(files.OpenForReading("G"), in_place), (Lines{block_line, "y"}));
  }
}

// Of a line of more than 2001 tokens the split reads no further than its
// 2001st space, where it stops on error 9: the rest is read and dropped, up
// to the line's own end (kept LFs, CRs after them and NUL bytes included).
TEST(PlotLineReader, TooManyTokensAreCutAfterTheLastSpaceTheSplitReads) {
  using namespace std::string_literals;
  const std::string kept = "B" + std::string(2001, ' ');
  struct Case {
    const char* name;
    std::string data;
    Lines lines;
  } cases[] = {
      {"spaces only", "B" + std::string(70000, ' ') + "\r\nC 1\r\n", {kept, "C 1"}},
      {"kept LF, CR and NUL bytes in the rest", "B" + std::string(70000, ' ') + "x\n\r y\0\0 \r\nC 1"s,
       {kept, "C 1"}},
      {"tokens and lines ended by LF alone", [] {
         std::string lines;
         for (int i = 0; i < 10000; ++i) lines += "L 1 2\n";
         return lines;
       }() + "E\r\nC 1",
       {[] {
          std::string line;
          for (int i = 0; i < 1000; ++i) line += "L 1 2\n";
          return line + "L ";
        }(),
        "C 1"}},
      {"2000 spaces come whole", "B" + std::string(2000, ' ') + std::string(70000, 'x') + "\r\n",
       {"B" + std::string(2000, ' ') + std::string(70000, 'x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.files["F"] = c.data;
    for (const bool in_place : {false, true}) {
      // Compared whole, without printing lines of many kilobytes.
      EXPECT_TRUE(ReadAll(files.OpenForReading("F"), in_place) == c.lines);
      EXPECT_TRUE(ReadAll(std::make_unique<ByteAtATimeReader>(c.data), in_place) == c.lines);
    }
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
