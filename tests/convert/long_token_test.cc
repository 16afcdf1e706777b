// Tokens longer than the reader holds: converted one line after the other
// and in pieces, the GRA bytes, the preview, the error, its line and the
// refused line are those of a run that holds every token whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "convert/chunked_conversion.h"
#include "convert/translate_lines.h"
#include "support/convert_fixture.h"

namespace morva {
namespace {

using namespace std::string_literals;

// Appends to a string the caller owns, so the bytes outlive the GraWriter that owns this writer,
// and the second run of Convert adds to what the first one left. Nothing is buffered here, which
// is why Close and KeepPartial have nothing to do.
class StringWriter final : public ByteWriter {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void Write(const char* data, size_t size) override { out_.append(data, size); }
  void Close() override {}
  void KeepPartial() override {}

 private:
  std::string& out_;
};

// Holds both runs of Convert folded together: gra and drawn are joined end to end, error and lines
// are packed as decimal digits, and refused is that of the last run that had one.
struct Outcome {
  std::string gra;
  std::vector<std::string> drawn;
  int error = 0;
  int64_t lines = 0;
  std::optional<RefusedGraLine> refused;
};

// kWholeTokens is the reference, a reader whose limit is SIZE_MAX; kOneByOne differs from it only
// in the limit kHeldTokenBytes. The other two go through TranslateInChunks, with the default
// options or with much smaller ones.
enum class Way { kWholeTokens, kOneByOne, kPieces, kSmallPieces };

// Two runs over one state (a margin re-run), in the given way; the outcome
// of both, one after the other.
Outcome Convert(const std::string& plot, Way way) {
  // Declared outside the loop, so the second run starts from whatever the first left in it.
  ProgramState state = DefaultState();
  state.LeftOffset = -300;
  state.TopOffset = 150;
  Outcome outcome;
  for (int run = 0; run < 2; ++run) {
    MemoryFileSystem files;
    files.files[kPlotName] = plot;
    // In the line-by-line ways the reader takes this over; in the piece ways it stays here and is
    // only lent to TranslateInChunks.
    std::unique_ptr<ByteReader> file = files.OpenForReading(kPlotName);
    // On the heap so that it can be destroyed before the end-of-run mark is added to the same
    // string.
    auto gra_file = std::make_unique<GraWriter>(std::make_unique<StringWriter>(outcome.gra));
    GraWriter& gra = *gra_file;
    RecordingDrawing drawing;
    // Declared before the try, so the count reached when an error is raised is still there
    // afterwards.
    int64_t lines = 0;
    try {
      if (way == Way::kWholeTokens || way == Way::kOneByOne) {
        RecordContext context{state, gra, drawing};
        // Must come before the move in the next statement, which leaves file null. The pointer
        // stays good because the reader then owns the object, and it is through this pointer that
        // a long token can be read back.
        context.plot_file = file.get();
        PlotLineReader reader(std::move(file), 0,
                              way == Way::kWholeTokens ? SIZE_MAX : kHeldTokenBytes);
        TranslatePlotLines(reader, context, lines);
      } else {
        const ChunkOptions options = way == Way::kPieces ? ChunkOptions{} : ChunkOptions{8, 2, 64};
        TranslateInChunks(*file, state, gra, lines, options);
      }
      // Inside the try, so an error raised by the last write counts as one of the run.
      gra.Close();
    } catch (const MorvaError& error) {
      // Error 6 in both runs becomes 6 * 100 + 6 = 606.
      outcome.error = outcome.error * 100 + error.number();
      gra.CloseAfterError();  // what an error left in the buffer goes out
    }
    // The only part of the state reset between the runs; all else that is carried over reaches the
    // second run.
    state.Carried.LastAttributeLine.clear();
    // Has to be read before the writer is destroyed below. A run without a refused line leaves the
    // earlier one in place.
    if (gra.FirstRefusedLine()) outcome.refused = gra.FirstRefusedLine();
    gra_file.reset();
    outcome.gra += "\r\n--- end of run ---\r\n";
    // One line read in each run gives 1 * 1000000 + 1 = 1000001; the two counts stay apart as long
    // as the second is below a million.
    outcome.lines = outcome.lines * 1000000 + lines;
    // TranslateInChunks is given no drawing, so there are no calls to compare in the piece ways.
    if (way != Way::kPieces && way != Way::kSmallPieces) {
      outcome.drawn.insert(outcome.drawn.end(), drawing.calls.begin(), drawing.calls.end());
    }
  }
  return outcome;
}

void ExpectSameOutcome(const Outcome& got, const Outcome& expected, bool drawn) {
  // Compared as a bool, since EXPECT_EQ would print both texts, which can run to megabytes. The
  // message gives the sizes and the first differing byte instead; mismatch gets both ends because
  // the lengths may differ.
  EXPECT_TRUE(got.gra == expected.gra)
      << "GRA bytes differ: " << got.gra.size() << " against " << expected.gra.size()
      << " from byte "
      << std::mismatch(got.gra.begin(), got.gra.end(), expected.gra.begin(), expected.gra.end())
                 .first -
             got.gra.begin();
  if (drawn) {
    EXPECT_TRUE(got.drawn == expected.drawn);
  }
  EXPECT_EQ(got.error, expected.error);
  EXPECT_EQ(got.lines, expected.lines);
  EXPECT_EQ(got.refused.has_value(), expected.refused.has_value());
  // The check above does not end the function when it fails, so both are tested again before they
  // are read.
  if (got.refused && expected.refused) {
    EXPECT_EQ(got.refused->plot_line, expected.refused->plot_line);
    // Shown by its first bytes when it is too long to hold.
    const std::string& whole = expected.refused->text;
    EXPECT_TRUE(got.refused->text == whole.substr(0, kMostShownBytes));
    // A line short enough to be shown whole must give 0 here.
    EXPECT_EQ(got.refused->left_out, static_cast<int64_t>(whole.size() - got.refused->text.size()));
  }
}

struct Case {
  const char* name;
  // Called with 3000 and 200000; both are longer than kHeldTokenBytes.
  std::function<std::string(size_t)> plot;  // given a token length
};

// Long tokens of every kind a record reads: held only by their first bytes,
// numbers and comparisons read those, and copied ones come back whole.
std::vector<Case> Cases() {
  // Of so many digits the number rule reads only leading zeros.
  const auto digits = [](size_t n) { return std::string(n - 1, '0') + "5"; };
  return {
      {"a line without a blank",
       [](size_t n) { return "L" + std::string(n, 'x') + "\r\nL 1 2 3 4 0 1\r\n"; }},
      {"a kind of a kind letter and a point, a long rest",
       [](size_t n) { return "L." + std::string(n, '7') + " 1 2 3 4 0 1\r\n"; }},
      {"a radius in a circle record",
       [&](size_t n) { return "C 100 200 " + digits(n) + " 0 1\r\nC 1 2 3 0 1\r\n"; }},
      {"a radius too large for a double, error 6 once it is written",
       [](size_t n) { return "C 100 200 " + std::string(n, '5') + " 0 1\r\nC 1 2 3 0 1\r\n"; }},
      {"a radius with LFs, which Ngraph reads as lines of their own",
       [&](size_t n) { return "C 100 200 1\nL,4,1,2,3,4,\n" + digits(n) + "\n E,0, 0 1\r\n"; }},
      {"a radius of commas and tabs",
       [](size_t n) { return "C 100 200 " + std::string(n, ',') + "\t7, 0 1\r\n"; }},
      {"a radius with NUL bytes in it",
       [&](size_t n) { return "C 1 2 " + digits(n / 2) + "\0\0"s + digits(n / 2) + " 0 2\r\n"; }},
      {"radius and angles of an arc, cut at a point past the bytes held",
       [&](size_t n) {
         return "A 10.5 20 " + digits(n) + " " + digits(n) + ".25 -" + digits(n) + "." + digits(n) +
                " 1 3\r\n";
       }},
      {"a radius and angles left by an earlier line",
       [&](size_t n) {
         return "X 1 2 " + digits(n) + " " + digits(n) + " -" + digits(n) +
                " 0 1\r\nC 1 2\r\nA 1 2\r\n";
       }},
      {"a point that ends a double-byte character is no point",
       [](size_t n) {
         // The zeros and the 0x81 fill the held bytes exactly, so the character is split: its
         // second byte, which looks like a point, is the first byte not held. The real point is
         // the one before the 5.
         return "C 1 2 " + std::string(kHeldTokenBytes - 1, '0') + "\x81." + std::string(n, '2') +
                ".5 0 1\r\n";
       }},
      {"a point right at the end of the bytes held",
       [](size_t n) {
         // Here the held bytes are all zeros and the point is the first byte after them.
         return "C 1 2 " + std::string(kHeldTokenBytes, '0') + "." + std::string(n, '2') +
                " 0 1\r\n";
       }},
      {"coordinates, line kind and pen of a line record",
       [](size_t n) {
         // The digits that give these numbers their value, such as the 12, come after n zeros and
         // so lie beyond the bytes held.
         return "L " + std::string(n, '0') + "12 -" + std::string(n, '0') +
                "3.5 3 4 0 1\r\nL 1 2 3 4 " + std::string(n, '0') + " " + std::string(n, '0') +
                "2\r\n";
       }},
      {"a pen token too large for 16 bits, error 6",
       [](size_t n) { return "L 1 2 3 4 0 1" + std::string(n, '0') + "\r\n"; }},
      {"a text record with long positions, sizes and code",
       [](size_t n) {
         return "K 1" + std::string(n, '0') + ".5 2.7" + std::string(n, '9') + " 0041" +
                std::string(n, 'F') + " 350" + std::string(n, '0') + " 350.0 0 0 1\r\n";
       }},
      {"a text record with a long angle, cut at its point",
       [&](size_t n) {
         return "K 100 200 0041 350 350 " + digits(n) + "." + digits(n) + " 0 1 x\r\n";
       }},
      {"a text record with a long negative angle",
       [&](size_t n) { return "K 100 200 3021 350 350 -" + digits(n) + " 0 1 x\r\n"; }},
      {"a text record with a long angle that is -90 before its point",
       [](size_t n) { return "K 100 200 0041 350 350 90." + std::string(n, '0') + " 0 1 x\r\n"; }},
      {"more than 2001 tokens after a long one",
       [&](size_t n) {
         return "B 3 " + digits(n) + std::string(2001, ' ') + "\r\nL 1 2 3 4 0 1\r\n";
       }},
      {"lines with long radii one after the other, which pieces on threads leave to the run in "
       "order",
       [&](size_t n) {
         std::string plot;
         for (int i = 0; i < 6; ++i) plot += "C 1 2 " + digits(n) + " 0 1\r\nL 1 2 3 4 0 2\r\n";
         return plot;
       }},
      {"a file without line ends",
       [&](size_t n) {
         // For n = 3000 a line is 6 + 375 + 5 = 386 bytes, and 32 of them are the first to reach
         // 12000. None has a CR.
         std::string plot;
         while (plot.size() < n * 4) plot += "C 1 2 " + digits(n / 8) + " 0 1\n";
         return plot;
       }},
  };
}

TEST(LongTokens, ConvertAsWhenHeldWhole) {
  for (const Case& c : Cases()) {
    for (const size_t length : {size_t{3000}, size_t{200000}}) {
      SCOPED_TRACE(std::string(c.name) + ", tokens of " + std::to_string(length) + " bytes");
      const std::string plot = c.plot(length);
      // The reference is made once for each plot, and every other way is held against it.
      const Outcome expected = Convert(plot, Way::kWholeTokens);
      ExpectSameOutcome(Convert(plot, Way::kOneByOne), expected, true);
      ExpectSameOutcome(Convert(plot, Way::kPieces), expected, false);
      if (length < 10000) ExpectSameOutcome(Convert(plot, Way::kSmallPieces), expected, false);
    }
  }
}

// The reader holds the first bytes of a long token and notes where it lies.
TEST(LongTokens, ReaderNotesTheirPlaces) {
  // 2000 + 2 + 1000 + 2 = 3004 bytes, of which the two NULs count in file offsets but not in
  // lengths.
  const std::string token = std::string(2000, '1') + "\0\0"s + std::string(1000, '2') + ".3";
  MemoryFileSystem files;
  files.files["F"] = "ab\r\nC 1 " + token + " x\r\n";
  PlotLineReader reader(files.OpenForReading("F"));
  EXPECT_EQ(reader.ReadLine(), "ab");
  EXPECT_TRUE(reader.LongTokens().empty());
  // The rest of the token is left out of the line, yet the token after it still follows.
  EXPECT_EQ(reader.ReadLine(), "C 1 " + std::string(kHeldTokenBytes, '1') + " x");
  ASSERT_EQ(reader.LongTokens().size(), 1u);
  const LongToken& noted = reader.LongTokens()[0];
  EXPECT_EQ(noted.index, 2);
  // "ab" with its CR LF and "C 1 " take four bytes each.
  EXPECT_EQ(noted.place.begin, 8u);
  EXPECT_EQ(noted.place.end, 8u + token.size());
  // 3004 less the two NULs is 3002. The point has 3000 counted characters before it but lies 3002
  // bytes into the token, hence the different figures below.
  EXPECT_EQ(noted.place.length, token.size() - 2);
  EXPECT_EQ(noted.place.point_length, 3000u);
  EXPECT_EQ(noted.place.point_offset, 8u + 3002u);
  EXPECT_TRUE(reader.AtEnd());
}

// A plot file that changed before a long token was read back: error 57,
// not other bytes.
TEST(LongTokens, AFileThatChangedIsAnError) {
  // Read hands out the whole text, so the long token is found and noted as usual; ReadAt then
  // returns no bytes, as if the file had been cut short in between.
  class ShrunkReader final : public ByteReader {
   public:
    explicit ShrunkReader(std::string data) : data_(std::move(data)) {}
    size_t Read(char* buffer, size_t size) override {
      const size_t n = std::min(size, data_.size() - position_);
      std::memcpy(buffer, data_.data() + position_, n);
      position_ += n;
      return n;
    }
    size_t ReadAt(uint64_t, char*, size_t) override { return 0; }

   private:
    std::string data_;
    size_t position_ = 0;
  };
  ProgramState state = DefaultState();
  std::string out;
  GraWriter gra(std::make_unique<StringWriter>(out));
  NoDrawing nothing;
  auto file = std::make_unique<ShrunkReader>("C 1 2 " + std::string(5000, '3') + " 0 1\r\n");
  RecordContext context{state, gra, nothing};
  context.plot_file = file.get();
  PlotLineReader reader(std::move(file));
  int64_t lines = 0;
  try {
    TranslatePlotLines(reader, context, lines);
    FAIL() << "no error";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), kDeviceIoError);
  }
}

// A refused line too long to hold is shown by its first bytes.
TEST(LongTokens, ARefusedLineIsShownByItsFirstBytes) {
  const std::string radius(kMostShownBytes * 2, '4');
  const std::string plot = "C 1 2 " + radius + " 0 1\r\n";
  const Outcome outcome = Convert(plot, Way::kOneByOne);
  ASSERT_TRUE(outcome.refused);
  EXPECT_EQ(outcome.refused->plot_line, 1);
  // The offsets set in Convert move the centre: 1 - 300 = -299 and 2 + 150 = 152.
  const std::string line = "C,4,-299,152," + radius + ",0,";
  EXPECT_TRUE(outcome.refused->text == line.substr(0, kMostShownBytes));
  // The text around the radius is 13 + 3 = 16 bytes, so kMostShownBytes + 16 bytes are left out.
  EXPECT_EQ(outcome.refused->left_out, static_cast<int64_t>(line.size() - kMostShownBytes));
}

}  // namespace
}  // namespace morva
