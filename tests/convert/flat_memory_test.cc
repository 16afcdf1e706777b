// Plot files with no line end in sight (NUL bytes, lines ended by LF
// alone, empty lines whose CRs follow LFs) and tokens of many megabytes
// read in both conversion paths while the memory allocated is watched at
// every read: it must stay flat, however long the line or token, and the
// run must end as it did when it held all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#define MORVA_WATCH_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVA_WATCH_SANITIZER_HEAP 1
#endif
#endif
#ifdef MORVA_WATCH_SANITIZER_HEAP
// The sanitizer runtime's own count (its heap is not malloc's); declared
// here as GCC does not always ship the header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "convert/chunked_conversion.h"
#include "convert/translate_lines.h"
#include "support/convert_fixture.h"

namespace morva {
namespace {

size_t AllocatedBytes() {
#ifdef MORVA_WATCH_SANITIZER_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// `total` bytes of `pattern` over and over, then `tail`; keeps in `peak`
// the most memory allocated at any of its reads.
class WatchingReader final : public ByteReader {
 public:
  WatchingReader(std::string pattern, size_t total, std::string tail, size_t& peak)
      : total_(total), tail_(std::move(tail)), peak_(peak) {
    // The same bytes, copied a few kilobytes at a time.
    while (pattern_.size() < 4096) pattern_ += pattern;
  }
  size_t Read(char* buffer, size_t size) override {
    peak_ = std::max(peak_, AllocatedBytes());
    size_t n = 0;
    while (n < size && served_ < total_) {
      const size_t at = served_ % pattern_.size();
      const size_t part = std::min({pattern_.size() - at, size - n, total_ - served_});
      std::memcpy(buffer + n, pattern_.data() + at, part);
      n += part;
      served_ += part;
    }
    const size_t from_tail = std::min(size - n, tail_.size() - tail_served_);
    std::memcpy(buffer + n, tail_.data() + tail_served_, from_tail);
    tail_served_ += from_tail;
    return n + from_tail;
  }

 private:
  std::string pattern_;
  size_t total_;
  std::string tail_;
  size_t served_ = 0;
  size_t tail_served_ = 0;
  size_t& peak_;
};

class DiscardingWriter final : public ByteWriter {
 public:
  void Write(const char*, size_t) override {}
  void Close() override {}
  void KeepPartial() override {}
};

// `head`, then `total` bytes of `fill`, then `tail`, read in order or at an
// offset; keeps in `peak` the most memory allocated at any read.
class GeneratedReader final : public ByteReader {
 public:
  GeneratedReader(std::string head, char fill, size_t total, std::string tail, size_t& peak)
      : head_(std::move(head)), fill_(fill), total_(total), tail_(std::move(tail)), peak_(peak) {}
  size_t Read(char* buffer, size_t size) override {
    const size_t n = ReadAt(position_, buffer, size);
    position_ += n;
    return n;
  }
  size_t ReadAt(uint64_t offset, char* buffer, size_t size) override {
    peak_ = std::max(peak_, AllocatedBytes());
    const uint64_t fill_end = head_.size() + total_;
    size_t n = 0;
    for (uint64_t at = offset; n < size && at < fill_end + tail_.size(); ++at) {
      buffer[n++] = at < head_.size() ? head_[at] : at < fill_end ? fill_ : tail_[at - fill_end];
    }
    return n;
  }

 private:
  std::string head_;
  char fill_;
  size_t total_;
  std::string tail_;
  uint64_t position_ = 0;
  size_t& peak_;
};

// The bytes written, by their count and a 64-bit FNV-1a hash.
class HashingWriter final : public ByteWriter {
 public:
  HashingWriter(uint64_t& hash, uint64_t& size) : hash_(hash), size_(size) {}
  void Write(const char* data, size_t size) override {
    for (size_t i = 0; i < size; ++i) {
      hash_ = (hash_ ^ static_cast<unsigned char>(data[i])) * 0x100000001B3u;
    }
    size_ += size;
  }
  void Close() override {}
  void KeepPartial() override {}

 private:
  uint64_t& hash_;
  uint64_t& size_;
};

struct RunOutcome {
  uint64_t hash = 0xCBF29CE484222325u;
  uint64_t size = 0;
  int error = 0;
  int64_t lines = 0;
  std::optional<RefusedGraLine> refused;
};

enum class Path { kWholeTokens, kOneByOne, kPieces };

// One conversion of the generated file; `peak` the most memory allocated
// over what was allocated before it, at any read.
RunOutcome RunOver(const std::string& head, char fill, size_t total, const std::string& tail,
                   Path path, size_t& growth) {
  RunOutcome outcome;
  ProgramState state = DefaultState();
  size_t peak = 0;
  const size_t before = AllocatedBytes();
  {
    GraWriter gra(std::make_unique<HashingWriter>(outcome.hash, outcome.size));
    auto plot = std::make_unique<GeneratedReader>(head, fill, total, tail, peak);
    try {
      if (path == Path::kPieces) {
        TranslateInChunks(*plot, state, gra, outcome.lines, ChunkOptions{});
      } else {
        NoDrawing nothing;
        RecordContext context{state, gra, nothing};
        context.plot_file = plot.get();
        PlotLineReader lines(std::move(plot), 0,
                             path == Path::kWholeTokens ? SIZE_MAX : kHeldTokenBytes);
        TranslatePlotLines(lines, context, outcome.lines);
      }
      gra.Close();
    } catch (const MorvaError& raised) {
      outcome.error = raised.number();
    }
    outcome.refused = gra.FirstRefusedLine();
  }
  growth = peak > before ? peak - before : 0;
  return outcome;
}

TEST(FlatMemory, LinesWithoutEndInSight) {
  constexpr size_t kTotal = 16 << 20;
  constexpr size_t kMostGrowth = 8 << 20;
  struct Case {
    const char* name;
    std::string pattern;
    std::string tail;
    int error;
    int64_t lines;
  } cases[] = {
      {"NUL bytes, then a line", std::string(1, '\0'), "L 0 0 1 1 0 1\r\n", 0, 1},
      {"lines ended by LF alone", "L 0 0 1 1 0 1\n", "\r\nC 0 0 1 0 1\r\n", kIndexOutOfRange, 1},
      {"empty lines whose CRs follow LFs", "\r\n", "", 0, kTotal / 2},
  };
  for (const Case& c : cases) {
    for (const bool in_pieces : {false, true}) {
      SCOPED_TRACE(std::string(c.name) +
                   (in_pieces ? ", in pieces" : ", one line after the other"));
      ProgramState state = DefaultState();
      GraWriter gra(std::make_unique<DiscardingWriter>());
      size_t peak = 0;
      auto plot = std::make_unique<WatchingReader>(c.pattern, kTotal, c.tail, peak);
      const size_t before = AllocatedBytes();
      int64_t lines_read = 0;
      int error = 0;
      try {
        if (in_pieces) {
          TranslateInChunks(*plot, state, gra, lines_read, ChunkOptions{});
        } else {
          NoDrawing nothing;
          RecordContext context{state, gra, nothing};
          PlotLineReader lines(std::move(plot));
          TranslatePlotLines(lines, context, lines_read);
        }
      } catch (const MorvaError& raised) {
        error = raised.number();
      }
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(lines_read, c.lines);
      EXPECT_LT(peak - before, kMostGrowth);
    }
  }
}

}  // namespace
}  // namespace morva

namespace morva {
namespace {

// Lines and tokens of many megabytes: memory stays flat in both paths, and
// the GRA bytes, error, line count and refused line are those of a run that
// holds every token whole.
TEST(FlatMemory, LongTokens) {
  constexpr size_t kTotal = 24 << 20;
  constexpr size_t kMostGrowth = 8 << 20;
  struct Case {
    const char* name;
    std::string head;
    char fill;
    std::string tail;
  } cases[] = {
      {"a line without a blank", "L", 'x', "\r\nL 1 2 3 4 0 1\r\n"},
      {"a radius in a circle record", "C 100 200 ", '0', "5 0 1\r\nC 1 2\r\n"},
      {"the angle of a text record", "K 100 200 0041 350 350 -", '9', ".5 0 1 x\r\n"},
      {"a coordinate of a line record", "L ", '0', "12 2 3 4 0 1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t growth = 0;
    const RunOutcome expected = RunOver(c.head, c.fill, kTotal, c.tail, Path::kWholeTokens, growth);
    for (const Path path : {Path::kOneByOne, Path::kPieces}) {
      SCOPED_TRACE(path == Path::kPieces ? "in pieces" : "one line after the other");
      const RunOutcome got = RunOver(c.head, c.fill, kTotal, c.tail, path, growth);
      EXPECT_EQ(got.hash, expected.hash);
      EXPECT_EQ(got.size, expected.size);
      EXPECT_EQ(got.error, expected.error);
      EXPECT_EQ(got.lines, expected.lines);
      ASSERT_EQ(got.refused.has_value(), expected.refused.has_value());
      if (got.refused) {
        EXPECT_EQ(got.refused->plot_line, expected.refused->plot_line);
        EXPECT_TRUE(got.refused->text == expected.refused->text.substr(0, kMostShownBytes));
      }
      EXPECT_LT(growth, kMostGrowth);
    }
  }
}

}  // namespace
}  // namespace morva
