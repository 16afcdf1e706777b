// Plot files with no line end in sight (NUL bytes, lines ended by LF
// alone, empty lines whose CRs follow LFs) read in both conversion paths
// while the memory allocated is watched at every read: it must stay flat,
// however long the line, and the run must end as it did when it held all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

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
};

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
