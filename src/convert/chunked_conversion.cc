// Pieces of the plot file, cut as PlotLineCutter cuts, translated on worker
// threads and joined in order.
#include "convert/chunked_conversion.h"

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

#include "convert/plot_line_reader.h"
#include "convert/record_context.h"
#include "convert/translate_lines.h"
#include "text/error.h"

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

struct Piece {
  std::string data;  // whole plot-file lines, its first `size` bytes
  size_t size = 0;
  uint64_t offset = 0;  // the file offset of data[0]
  std::string_view Lines() const { return {data.data(), size}; }
  size_t held_token_bytes = kHeldTokenBytes;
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
  std::optional<HiddenCharacter> hidden;  // the same
  // With a picture: the figures of the piece translated side by side, kept
  // with the piece for the pieces to come.
  std::unique_ptr<DrawingLayer> layer;
};

// What a piece translated side by side draws on: its layer, or nothing.
Drawing& PieceDrawing(Piece& piece, NoDrawing& nothing) {
  if (!piece.layer) return nothing;
  piece.layer->Clear();
  return *piece.layer;
}

// What lines translated in order draw on: the page, or nothing.
Drawing& PageDrawing(LayeredDrawing* picture, NoDrawing& nothing) {
  return picture != nullptr ? static_cast<Drawing&>(*picture) : nothing;
}

// Gives the pieces' layers back to the picture for its next run.
void KeepLayers(std::vector<std::unique_ptr<Piece>>& pieces, LayeredDrawing* picture) {
  if (picture == nullptr) return;
  for (std::unique_ptr<Piece>& piece : pieces) {
    if (piece->layer) picture->KeepLayer(std::move(piece->layer));
  }
}

// Whether the piece's figures, drawn apart, are those the lines would draw
// in order. The piece's first colour is set with its first attribute line;
// when the join drops that line as a repeat, a run in order keeps the
// page's colour instead, which must then be the same.
bool LayerFitsPage(const Piece& piece, const LayeredDrawing* picture, bool drops_first_attribute) {
  if (picture == nullptr || !piece.layer) return true;
  const DrawingLayer& layer = *piece.layer;
  if (layer.DrewWithoutColor()) return false;
  return !drops_first_attribute || layer.FirstColor() == DrawingLayer::kNoColor ||
         layer.FirstColor() == picture->DrawColor();
}

// Translates the lines of `pending`, and of `rest` after it, one after the
// other, until they have used up `pending`. `pending` is left holding the
// bytes read but not translated, from a line start on, and `offset` at the
// file offset of `pending`. Returns true when the plot file has ended
// (`pending` is then empty). Only a line in hand is held, and of a line only
// what the split can use; long tokens are read back from `file`.
bool TranslateInOrder(std::string& pending, uint64_t& offset, ByteReader& rest, ByteReader& file,
                      ProgramState& state, GraWriter& gra, int64_t& lines_read,
                      size_t held_token_bytes, LayeredDrawing* picture) {
  auto source = std::make_unique<PieceReader>(pending, &rest);
  const PieceReader& served = *source;
  PlotLineReader lines(std::move(source), offset, held_token_bytes);
  NoDrawing nothing;
  RecordContext context{state, gra, PageDrawing(picture, nothing)};
  context.plot_file = &file;
  const TokensKeptOnExit kept(context);
  do {
    if (lines.AtEnd()) break;
    TranslateNextLine(lines, context, lines_read);
  } while (!served.DataServed());
  if (lines.AtEnd()) {
    pending.clear();
    return true;
  }
  offset = lines.Offset();
  pending.assign(lines.Unread());
  return false;
}

// Entries that a piece reads through Token() before its lines set them
// send it back to be translated in order; one read around Token() finds
// this mark instead, a NUL byte that no plot-file line holds, so its line
// differs from the one-by-one run's and the tests that compare the two see
// it.
void MarkTokensUnknown(CarriedState& carried) {
  for (std::string& token : carried.RecordTokens) token.assign(1, '\0');
}

// Sets `carried` as `fresh` (a state as made) but for its table of tokens,
// whose entries are marked unknown and whose storage is kept, so no piece
// makes the table anew.
void StartPiece(CarriedState& carried, const CarriedState& fresh) {
  // Every field is named here, so a new carried field does not build
  // until it says how a piece starts it.
  auto& [tokens, places, last_token_index, record_kind, line_type_field, preview_line_pattern,
         last_attribute_line] = carried;
  tokens.resize(fresh.RecordTokens.size());
  MarkTokensUnknown(carried);
  places = fresh.RecordTokenPlaces;
  last_token_index = fresh.LastTokenIndex;
  record_kind = fresh.RecordKind;
  line_type_field = fresh.LineTypeField;
  preview_line_pattern = fresh.PreviewLinePattern;
  last_attribute_line.assign(1, kUnknownAttributeLine);
}

// Translates a piece as if no line came before it, into piece.output.
// `fresh` is a carried state as made.
void TranslatePiece(Piece& piece, ProgramState& scratch, const CarriedState& fresh) {
  // Each piece starts from a fresh carried state, never from what another
  // piece left.
  StartPiece(scratch.Carried, fresh);
  NoDrawing nothing;
  GraWriter gra(piece.output);
  RecordContext context{scratch, gra, PieceDrawing(piece, nothing)};
  context.known_tokens = -1;
  context.line_type_known = false;
  context.copies_long_tokens = false;
  PlotLineReader plot(piece.Lines(), piece.offset, piece.held_token_bytes);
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
  // The piece keeps the tokens its lines set, in a table of their count;
  // the scratch table keeps its storage for the next piece.
  const size_t known = static_cast<size_t>(context.known_tokens + 1);
  std::vector<std::string> kept(known);
  for (size_t i = 0; i < known; ++i) kept[i].swap(scratch.Carried.RecordTokens[i]);
  std::vector<std::string> table = std::move(scratch.Carried.RecordTokens);
  piece.carried = std::move(scratch.Carried);
  piece.carried->RecordTokens = std::move(kept);
  piece.carried->RecordTokenPlaces.KeepFirst(known);
  scratch.Carried.RecordTokens = std::move(table);
  piece.refused = gra.FirstRefusedLine();
  piece.hidden = gra.FirstHiddenCharacter();
}

// Takes into `carried` what the piece's lines set; the rest stays as the
// lines before the piece left it.
void JoinCarried(Piece& piece, CarriedState& carried) {
  // Every field is named here, so a new carried field does not build
  // until it says where its value after a piece comes from.
  auto& [tokens, places, last_token_index, record_kind, line_type_field, preview_line_pattern,
         last_attribute_line] = *piece.carried;
  for (size_t i = 0; i < tokens.size(); ++i) carried.RecordTokens[i].swap(tokens[i]);
  if (!places.empty() || !carried.RecordTokenPlaces.empty()) {
    for (size_t i = 0; i < tokens.size(); ++i) carried.RecordTokenPlaces.At(i) = places[i];
  }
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

// The bytes at the start of the piece's output that the join leaves out:
// its first attribute line when the lines before left the same one.
size_t RepeatedAttributeBytes(const Piece& piece, const CarriedState& carried) {
  if (!piece.wrote_attribute) return 0;
  // The first line is the piece's first attribute line (pen widths and
  // colours are texts of one line each, so it holds no CR LF itself).
  const std::string_view output = piece.output;
  const size_t end = output.find("\r\n");
  return output.substr(0, end) == carried.LastAttributeLine ? end + 2 : 0;
}

// Adds a piece's lines to the GRA file and its effect to the state, in
// file order; `file` is the plot file, read back for long tokens.
void JoinPiece(Piece& piece, ProgramState& state, GraWriter& gra, int64_t& lines_read,
               ByteReader& file, LayeredDrawing* picture) {
  // The piece's first attribute line is left out when the lines before
  // left the same one.
  const size_t repeated = piece.translated ? RepeatedAttributeBytes(piece, state.Carried) : 0;
  const bool drops_first_attribute = repeated != 0;
  if (!piece.translated || !LayerFitsPage(piece, picture, drops_first_attribute)) {
    NoDrawing nothing;
    RecordContext context{state, gra, PageDrawing(picture, nothing)};
    context.plot_file = &file;
    PlotLineReader plot(piece.Lines(), piece.offset, piece.held_token_bytes);
    TranslatePlotLines(plot, context, lines_read);
    return;
  }
  gra.WriteLinesTaken(piece.output, repeated);
  if (picture != nullptr && piece.layer) picture->LayOver(*piece.layer);
  if (piece.refused) {
    RefusedGraLine refused = *piece.refused;
    refused.plot_line += lines_read;
    gra.NoteRefusedLine(refused);
  }
  if (piece.hidden) {
    HiddenCharacter hidden = *piece.hidden;
    hidden.plot_line += lines_read;
    gra.NoteHiddenCharacter(hidden);
  }
  JoinCarried(piece, state.Carried);
  lines_read += piece.lines;
}

// The worker threads and their queue of pieces.
class PieceWorkers {
 public:
  // Starts up to `count` threads; fewer when the system refuses more. A
  // count below 0 starts none: each piece is translated as a worker would,
  // on the calling thread as it is handed in.
  PieceWorkers(const ProgramState& state, int count) : in_place_(count < 0), scratch_(state) {
    for (int i = 0; i < count; ++i) {
      try {
        threads_.emplace_back([this, state] { Run(state); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  bool HasThreads() const { return in_place_ || !threads_.empty(); }
  bool StartedThreads() const { return !threads_.empty(); }
  size_t ThreadCount() const { return in_place_ ? 1 : threads_.size(); }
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
    if (in_place_) {
      TranslatePiece(piece, scratch_, fresh_);
      piece.done = true;
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(&piece);
    }
    work_.notify_one();
  }

  // Until `piece` is done, the calling thread translates pieces that no
  // worker has taken yet rather than wait, while as many wait for the
  // workers as there are workers: each then has its next piece ready while
  // this thread, which alone reads the plot file and joins the pieces, is
  // away for a whole piece. With fewer waiting, workers would stand idle
  // until it is back (measured: 8 workers busy 70% of the run, not 89%).
  void WaitFor(Piece& piece) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!piece.done) {
      if (queue_.size() < std::max<size_t>(threads_.size(), 1)) {
        done_.wait(lock);
        continue;
      }
      Piece* taken = queue_.front();
      queue_.pop_front();
      lock.unlock();
      TranslatePiece(*taken, scratch_, fresh_);
      lock.lock();
      taken->done = true;
    }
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
      TranslatePiece(*piece, scratch, fresh_);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        piece->done = true;
      }
      done_.notify_all();
    }
  }

  const bool in_place_;
  ProgramState scratch_;      // the state a worker's thread would have, for the calling thread
  const CarriedState fresh_;  // a carried state as made, read by every thread
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Piece*> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

int WorkerCount(const ChunkOptions& options) {
  if (options.workers != 0) return options.workers;
  // The joining thread mostly waits for the pieces: a worker on every
  // allowed core (one fewer was half as fast on two cores).
  return std::clamp(options.allowed_cores, 1, kMaxWorkers);
}

}  // namespace

void TranslateInChunks(ByteReader& plot, ProgramState& state, GraWriter& gra, int64_t& lines_read,
                       const ChunkOptions& options, LayeredDrawing* picture) {
  const size_t chunk_bytes = std::max<size_t>(options.chunk_bytes, 1);
  // Declared before the workers, so the workers stop before it goes.
  std::deque<std::unique_ptr<Piece>> in_flight;
  // Pieces joined, kept with their buffers for the pieces to come.
  std::vector<std::unique_ptr<Piece>> spare;
  // Started with the first piece that has another after it: a file of one
  // piece (most plot files) is translated here, without a thread.
  std::optional<PieceWorkers> workers;

  const auto new_piece = [&] {
    if (spare.empty()) return std::make_unique<Piece>();
    std::unique_ptr<Piece> piece = std::move(spare.back());
    spare.pop_back();
    std::string data = std::move(piece->data);
    std::string output = std::move(piece->output);
    std::unique_ptr<DrawingLayer> layer = std::move(piece->layer);
    *piece = Piece();
    piece->data = std::move(data);
    piece->output = std::move(output);  // its bytes are stale: a writer takes its storage
    piece->layer = std::move(layer);
    return piece;
  };
  const auto join_oldest = [&] {
    Piece& piece = *in_flight.front();
    workers->WaitFor(piece);
    JoinPiece(piece, state, gra, lines_read, plot, picture);
    spare.push_back(std::move(in_flight.front()));
    in_flight.pop_front();
  };
  const auto join_all = [&] {
    while (!in_flight.empty()) join_oldest();
  };
  const auto dispatch = [&](std::unique_ptr<Piece> piece, uint64_t offset, bool last) {
    piece->offset = offset;
    piece->held_token_bytes = options.held_token_bytes;
    if (!workers && !last) {
      workers.emplace(state, WorkerCount(options));
      // The joining thread only hands the pieces' lines on, to a writer
      // thread on a core of its own: where the workers take every core, a
      // writer thread only takes turns with them (measured slower on 4).
      if (workers->StartedThreads() &&
          static_cast<size_t>(options.allowed_cores) > workers->ThreadCount() + 1) {
        gra.WriteInBackground();
      }
    }
    if (!workers || !workers->HasThreads()) {
      // No thread, or none needed: the piece is translated in order, here.
      JoinPiece(*piece, state, gra, lines_read, plot, picture);
      spare.push_back(std::move(piece));
      return;
    }
    if (picture != nullptr && !piece->layer) piece->layer = picture->NewLayer();
    in_flight.push_back(std::move(piece));
    workers->Submit(*in_flight.back());
    while (in_flight.size() > 2 * workers->ThreadCount()) join_oldest();
  };

  PlotLineCutter cutter;
  const size_t read_bytes = std::min<size_t>(chunk_bytes, 1 << 20);
  for (bool ended = false; !ended;) {
    size_t count = 0;
    try {
      count = cutter.ReadFrom(plot, read_bytes, ended);
    } catch (const MorvaError&) {
      // The lines before the failure are translated, and the one it cuts
      // short counts, as in a run one line after the other.
      join_all();
      FailedReader failed(std::current_exception());
      uint64_t offset = cutter.Offset();
      std::string rest = cutter.TakeAll();
      while (!TranslateInOrder(rest, offset, failed, plot, state, gra, lines_read,
                               options.held_token_bytes, picture)) {
      }
      throw;  // the failed reader raises once the bytes are used up, so not reached
    }
    if (count == 0) break;
    if (ended || cutter.size() < chunk_bytes) continue;
    const uint64_t piece_offset = cutter.Offset();
    std::unique_ptr<Piece> piece = new_piece();
    piece->size = cutter.TakeWholeLines(piece->data);
    if (piece->size != 0) {
      dispatch(std::move(piece), piece_offset, false);
    } else {
      spare.push_back(std::move(piece));
    }
    if (cutter.size() >= options.long_line_bytes) {
      // No line end in sight: one line after the other from here, until
      // these bytes are used up.
      join_all();
      uint64_t offset = cutter.Offset();
      std::string rest = cutter.TakeAll();
      ended = TranslateInOrder(rest, offset, plot, plot, state, gra, lines_read,
                               options.held_token_bytes, picture);
      cutter.SetOffset(offset);
      if (!ended) ended = cutter.Add(rest);
    }
  }
  const uint64_t rest_offset = cutter.Offset();
  std::unique_ptr<Piece> piece = new_piece();
  piece->data = cutter.TakeAll();
  piece->size = piece->data.size();
  if (piece->size != 0) dispatch(std::move(piece), rest_offset, true);
  join_all();
  KeepLayers(spare, picture);
  // A failed write is raised here at the latest, with the line count.
  gra.WaitForWrites();
}

}  // namespace morva
