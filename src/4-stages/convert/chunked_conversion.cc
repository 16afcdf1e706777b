// Pieces of the plot file, cut as PlotLineCutter cuts, translated on worker
// threads and joined in order.
#include "chunked_conversion.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "plot_line_reader.h"
#include "record_context.h"
#include "text/error.h"
#include "translate_lines.h"

namespace morva {
namespace {

// Never the text of a composed attribute line, so a piece writes its first
// attribute line whatever; the join drops it when it repeats the last one.
constexpr char kUnknownAttributeLine = 1;

// The bytes of `data`, then those of `rest` when there is one (a reader
// that stays with its owner).
class PieceReader final : public ByteReader {
 public:
  explicit PieceReader(std::string_view data, ByteReader* rest = nullptr)
      : data_(data), rest_(rest) {}
  size_t Read(char* buffer, size_t size) override {
    if (data_.empty()) return rest_ != nullptr ? rest_->Read(buffer, size) : 0;
    const size_t n = std::min(size, data_.size());
    std::memcpy(buffer, data_.data(), n);
    data_.remove_prefix(n);
    return n;
  }
  // True once every byte of `data` has been handed on.
  bool DataServed() const { return data_.empty(); }

 private:
  std::string_view data_;
  ByteReader* rest_;
};

// A reader whose next read fails as an earlier one did.
class FailedReader final : public ByteReader {
 public:
  explicit FailedReader(std::exception_ptr failure) : failure_(std::move(failure)) {}
  size_t Read(char*, size_t) override { std::rethrow_exception(failure_); }

 private:
  std::exception_ptr failure_;
};

class StringWriter final : public ByteWriter {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void Write(const char* data, size_t size) override { out_.append(data, size); }
  void Close() override {}

 private:
  std::string& out_;
};

struct Piece {
  std::string data;  // whole plot-file lines
  // Left by the worker:
  bool done = false;
  bool translated = false;  // false: translate again in order
  std::string output;       // the GRA lines, the first attribute line first
  int64_t lines = 0;
  // The carried state as the piece's lines left it, of which only what
  // those lines set counts: the tokens kept (the lines set those and no
  // others), the line type when known, the attribute line when written.
  std::optional<CarriedState> carried;
  bool line_type_known = false;
  bool wrote_attribute = false;
  std::optional<RefusedGraLine> refused;  // its plot line counted in the piece
};

// Translates the lines of `pending`, and of `rest` after it, one after the
// other, until they have used up `pending`. `pending` is left holding the
// bytes read but not translated, from a line start on. Returns true when
// the plot file has ended (`pending` is then empty). Only a line in hand is
// held, and of a line only what the split can use.
bool TranslateInOrder(std::string& pending, ByteReader& rest, ProgramState& state, GraWriter& gra,
                      int64_t& lines_read) {
  auto source = std::make_unique<PieceReader>(pending, &rest);
  const PieceReader& served = *source;
  PlotLineReader lines(std::move(source));
  NoDrawing nothing;
  RecordContext context{state, gra, nothing};
  do {
    if (lines.AtEnd()) break;
    TranslateNextLine(lines, context, lines_read);
  } while (!served.DataServed());
  if (lines.AtEnd()) {
    pending.clear();
    return true;
  }
  pending.assign(lines.Unread());
  return false;
}

// Translates a piece as if no line came before it, into piece.output.
void TranslatePiece(Piece& piece, ProgramState& scratch) {
  // Each piece starts from a fresh carried state, never from what another
  // piece left.
  scratch.Carried = CarriedState();
  scratch.Carried.LastAttributeLine.assign(1, kUnknownAttributeLine);
  NoDrawing nothing;
  GraWriter gra(std::make_unique<StringWriter>(piece.output));
  RecordContext context{scratch, gra, nothing};
  context.known_tokens = -1;
  context.line_type_known = false;
  PlotLineReader plot(std::make_unique<PieceReader>(piece.data));
  try {
    TranslatePlotLines(plot, context, piece.lines);
    gra.Close();
  } catch (...) {
    // An error, or state from before the piece: the join translates the
    // piece again and so meets the error in its place.
    piece.translated = false;
    return;
  }
  piece.translated = true;
  piece.line_type_known = context.line_type_known;
  piece.wrote_attribute =
      scratch.Carried.LastAttributeLine != std::string(1, kUnknownAttributeLine);
  piece.carried = std::move(scratch.Carried);
  piece.carried->RecordTokens.resize(static_cast<size_t>(context.known_tokens + 1));
  piece.carried->RecordTokens.shrink_to_fit();
  piece.refused = gra.FirstRefusedLine();
}

// Takes into `carried` what the piece's lines set; the rest stays as the
// lines before the piece left it.
void JoinCarried(Piece& piece, CarriedState& carried) {
  // Every field is named here, so a new carried field does not build
  // until it says where its value after a piece comes from.
  auto& [tokens, last_token_index, record_kind, line_type_field, preview_line_pattern,
         last_attribute_line] = *piece.carried;
  for (size_t i = 0; i < tokens.size(); ++i) carried.RecordTokens[i].swap(tokens[i]);
  if (piece.lines > 0) {
    carried.LastTokenIndex = last_token_index;
    carried.RecordKind.swap(record_kind);
  }
  if (piece.line_type_known) {
    carried.LineTypeField.swap(line_type_field);
    carried.PreviewLinePattern.swap(preview_line_pattern);
  }
  if (piece.wrote_attribute) carried.LastAttributeLine.swap(last_attribute_line);
}

// Adds a piece's lines to the GRA file and its effect to the state, in
// file order.
void JoinPiece(Piece& piece, ProgramState& state, GraWriter& gra, int64_t& lines_read) {
  if (!piece.translated) {
    NoDrawing nothing;
    RecordContext context{state, gra, nothing};
    PlotLineReader plot(std::make_unique<PieceReader>(piece.data));
    TranslatePlotLines(plot, context, lines_read);
    return;
  }
  std::string_view output = piece.output;
  if (piece.wrote_attribute) {
    // The first line is the piece's first attribute line (pen widths and
    // colours are texts of one line each, so it holds no CR LF itself).
    const size_t end = output.find("\r\n");
    if (output.substr(0, end) == state.Carried.LastAttributeLine) output.remove_prefix(end + 2);
  }
  gra.WriteLines(output);
  if (piece.refused)
    gra.NoteRefusedLine({lines_read + piece.refused->plot_line, piece.refused->text});
  JoinCarried(piece, state.Carried);
  lines_read += piece.lines;
}

// The worker threads and their queue of pieces.
class PieceWorkers {
 public:
  // Starts up to `count` threads; fewer when the system refuses more.
  PieceWorkers(const ProgramState& state, int count) {
    for (int i = 0; i < count; ++i) {
      try {
        threads_.emplace_back([this, state] { Run(state); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  bool HasThreads() const { return !threads_.empty(); }
  size_t ThreadCount() const { return threads_.size(); }
  PieceWorkers(const PieceWorkers&) = delete;
  PieceWorkers& operator=(const PieceWorkers&) = delete;
  ~PieceWorkers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void Submit(Piece& piece) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(&piece);
    }
    work_.notify_one();
  }

  void WaitFor(Piece& piece) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&piece] { return piece.done; });
  }

 private:
  void Run(ProgramState scratch) {
    for (;;) {
      Piece* piece = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        piece = queue_.front();
        queue_.pop_front();
      }
      TranslatePiece(*piece, scratch);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        piece->done = true;
      }
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Piece*> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

int WorkerCount(const ChunkOptions& options) {
  if (options.workers > 0) return options.workers;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 8);
}

}  // namespace

void TranslateInChunks(ByteReader& plot, ProgramState& state, GraWriter& gra, int64_t& lines_read,
                       const ChunkOptions& options) {
  const size_t chunk_bytes = std::max<size_t>(options.chunk_bytes, 1);
  // Declared before the workers, so the workers stop before it goes.
  std::deque<std::unique_ptr<Piece>> in_flight;
  // Started with the first piece that has another after it: a file of one
  // piece (most plot files) is translated here, without a thread.
  std::optional<PieceWorkers> workers;

  const auto join_oldest = [&] {
    Piece& piece = *in_flight.front();
    workers->WaitFor(piece);
    JoinPiece(piece, state, gra, lines_read);
    in_flight.pop_front();
  };
  const auto join_all = [&] {
    while (!in_flight.empty()) join_oldest();
  };
  const auto dispatch = [&](std::string data, bool last) {
    auto piece = std::make_unique<Piece>();
    piece->data = std::move(data);
    if (!workers && !last) workers.emplace(state, WorkerCount(options));
    if (!workers || !workers->HasThreads()) {
      // No thread, or none needed: the piece is translated in order, here.
      JoinPiece(*piece, state, gra, lines_read);
      return;
    }
    in_flight.push_back(std::move(piece));
    workers->Submit(*in_flight.back());
    while (in_flight.size() > 2 * workers->ThreadCount()) join_oldest();
  };

  PlotLineCutter cutter;
  std::vector<char> block(std::min<size_t>(chunk_bytes, 1 << 20));
  for (bool ended = false; !ended;) {
    size_t count = 0;
    try {
      count = plot.Read(block.data(), block.size());
    } catch (const MorvaError&) {
      // The lines before the failure are translated, and the one it cuts
      // short counts, as in a run one line after the other.
      join_all();
      FailedReader failed(std::current_exception());
      std::string rest = cutter.TakeAll();
      while (!TranslateInOrder(rest, failed, state, gra, lines_read)) {
      }
      throw;  // the failed reader raises once the bytes are used up, so not reached
    }
    if (count == 0) break;
    ended = cutter.Add(std::string_view(block.data(), count));
    if (ended || cutter.size() < chunk_bytes) continue;
    std::string piece = cutter.TakeWholeLines();
    if (!piece.empty()) dispatch(std::move(piece), false);
    if (cutter.size() >= options.long_line_bytes) {
      // No line end in sight: one line after the other from here, until
      // these bytes are used up.
      join_all();
      std::string rest = cutter.TakeAll();
      ended = TranslateInOrder(rest, plot, state, gra, lines_read) || cutter.Add(rest);
    }
  }
  std::string rest = cutter.TakeAll();
  if (!rest.empty()) dispatch(std::move(rest), true);
  join_all();
}

}  // namespace morva
