// Buffered whole-line writer of the GRA file.
#include "convert/gra_writer.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "convert/background_writer.h"
#include "convert/ngraph_reading.h"
#include "text/error.h"

namespace morva {
namespace {

constexpr size_t kBlockSize = 64 * 1024;
// A writer that keeps its lines grows its buffer by this much past a line:
// the bytes it clears are touched memory, so a few pages, not a block.
constexpr size_t kKeptGrowth = 4 * 1024;
// Lines already whole at least this long go to the writer thread as they
// are; shorter ones are cheaper copied into the block.
constexpr size_t kHandedWhole = 16 * 1024;
// Taken blocks are held until they come to this much: a write of a few
// hundred KB costs the system a quarter less per byte than one of a
// piece's 80 KB (larger pieces of page-cache memory), and more gains
// nothing.
constexpr size_t kGatheredBytes = 256 * 1024;
// Written blocks kept for the blocks to come; the pieces in flight take
// back as many as they give.
constexpr size_t kMostSpareBlocks = 8;

}  // namespace

GraWriter::GraWriter(std::unique_ptr<ByteWriter> file)
    : file_(std::move(file)), buffer_(kBlockSize, '\0') {}

GraWriter::GraWriter(std::string& out) : kept_in_(&out) {
  buffer_.swap(out);
  if (buffer_.size() < kKeptGrowth) buffer_.resize(kKeptGrowth);
}

// Without Close or CloseAfterError nothing is left: the file layer drops it.
GraWriter::~GraWriter() = default;

void GraWriter::MakeRoom(size_t size) {
  if (kept_in_ != nullptr) {
    // The lines stay: the buffer grows to hold them all, a few pages at
    // a time (its storage grows by more, but only what is used is touched).
    buffer_.resize(used_ + size + kKeptGrowth);
    return;
  }
  Flush();
  // A line longer than the buffer makes it grow rather than go out in parts.
  if (size > buffer_.size()) buffer_.resize(size);
}

void GraWriter::WriteLine(std::string_view line) {
  if (plot_line_ > 0 && !refused_) {
    if (const std::optional<std::string_view> stop = GraLineNgraphStopsAt(line))
      refused_ = RefusedGraLine{plot_line_, std::string(*stop)};
  }
  WriteReadableLine(line);
}

void GraWriter::WriteReadableLine(std::string_view line) {
  const size_t size = line.size() + 2;
  if (used_ + size > buffer_.size()) MakeRoom(size);
  char* out = buffer_.data() + used_;
  if (!line.empty()) std::memcpy(out, line.data(), line.size());
  out[line.size()] = '\r';
  out[line.size() + 1] = '\n';
  used_ += size;
}

void GraWriter::WriteNow(const char* data, size_t size) {
  if (kept_in_ != nullptr) {
    if (used_ + size > buffer_.size()) MakeRoom(size);
    if (size != 0) std::memcpy(buffer_.data() + used_, data, size);
    used_ += size;
    return;
  }
  // After the blocks handed over or held, so the bytes keep their order.
  WaitForWrites();
  if (!taken_.empty()) WriteTaken({});
  file_->Write(data, size);
}

void GraWriter::Append(const char* data, size_t size) {
  if (kept_in_ != nullptr) {
    WriteNow(data, size);
    return;
  }
  if (used_ + size > buffer_.size()) {
    Flush();
    if (size >= buffer_.size()) {
      WriteNow(data, size);
      return;
    }
  }
  if (size != 0) std::memcpy(buffer_.data() + used_, data, size);
  used_ += size;
}

void GraWriter::WriteLineWithInsertions(std::string_view line,
                                        std::span<const PlotFileInsertion> insertions,
                                        ByteReader& plot) {
  const bool checking = plot_line_ > 0 && !refused_;
  NgraphLineJudge judge;
  std::string shown;
  int64_t written = 0;
  const auto put = [&](const char* data, size_t size) {
    Append(data, size);
    written += static_cast<int64_t>(size);
    if (!checking) return;
    judge.Add(std::string_view(data, size));
    if (shown.size() < kMostShownBytes)
      shown.append(data, std::min(size, kMostShownBytes - shown.size()));
  };
  read_back_.resize(kBlockSize);
  size_t at = 0;
  for (const PlotFileInsertion& insertion : insertions) {
    put(line.data() + at, insertion.at - at);
    at = insertion.at;
    uint64_t copied = 0;
    for (uint64_t offset = insertion.begin; offset < insertion.end;) {
      const size_t wanted =
          static_cast<size_t>(std::min<uint64_t>(read_back_.size(), insertion.end - offset));
      const size_t got = plot.ReadAt(offset, read_back_.data(), wanted);
      if (got == 0) break;
      offset += got;
      // NUL bytes are no part of a line.
      const char* p = read_back_.data();
      const char* const end = p + got;
      while (p != end) {
        const char* nul = static_cast<const char*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
        const char* const stop = nul != nullptr ? nul : end;
        const size_t size = static_cast<size_t>(stop - p);
        copied += size;
        if (copied > insertion.length) RaiseError(kDeviceIoError, "ReadAt");
        put(p, size);
        p = nul != nullptr ? nul + 1 : end;
      }
    }
    if (copied != insertion.length) RaiseError(kDeviceIoError, "ReadAt");
  }
  put(line.data() + at, line.size() - at);
  Append("\r\n", 2);
  if (checking && judge.Stops()) {
    const int64_t left_out = written - static_cast<int64_t>(shown.size());
    // Named as every refused line is, up to the end of the part Ngraph
    // refuses, where that part ends within the bytes kept to be shown.
    const std::optional<std::string_view> stop = GraLineNgraphStopsAt(shown);
    if (stop && (left_out == 0 || stop->size() < shown.size())) {
      refused_ = RefusedGraLine{plot_line_, std::string(*stop)};
    } else {
      refused_ = RefusedGraLine{plot_line_, std::move(shown), left_out};
    }
  }
}

void GraWriter::WriteLines(std::string_view lines) {
  if (lines.empty()) return;
  if (kept_in_ != nullptr) {
    WriteNow(lines.data(), lines.size());
    return;
  }
  if (used_ + lines.size() > buffer_.size()) {
    Flush();
    if (lines.size() >= buffer_.size()) {
      WriteNow(lines.data(), lines.size());
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, lines.data(), lines.size());
  used_ += lines.size();
}

void GraWriter::NoteHiddenCharacter(std::string_view character) {
  if (!hidden_) hidden_ = HiddenCharacter{plot_line_, std::string(character)};
}

void GraWriter::NoteHiddenCharacter(const HiddenCharacter& hidden) {
  if (!hidden_) hidden_ = hidden;
}

void GraWriter::WriteLinesTaken(std::string& lines, size_t from) {
  const size_t to = lines.size();
  if (kept_in_ != nullptr || !file_ || to - from < kHandedWhole) {
    WriteLines(std::string_view(lines).substr(from));
    return;
  }
  if (background_) {
    Flush();
    background_->Hand(lines, from, to);
    return;
  }
  // The buffer's bytes come before the block.
  if (used_ != 0) Flush();
  taken_.push_back({std::move(lines), from, to});
  lines.clear();
  if (!spare_blocks_.empty()) {
    lines = std::move(spare_blocks_.back());
    spare_blocks_.pop_back();
  }
  taken_bytes_ += to - from;
  if (taken_bytes_ >= kGatheredBytes) WriteTaken({});
}

void GraWriter::WriteTaken(std::string_view after) {
  parts_.clear();
  for (const TakenBlock& block : taken_) {
    parts_.push_back(std::string_view(block.bytes).substr(block.from, block.to - block.from));
  }
  if (!after.empty()) parts_.push_back(after);
  // After a failed write the blocks are not tried again either.
  const auto let_go = [this] {
    for (TakenBlock& block : taken_) {
      if (spare_blocks_.size() < kMostSpareBlocks) spare_blocks_.push_back(std::move(block.bytes));
    }
    taken_.clear();
    taken_bytes_ = 0;
  };
  try {
    file_->WriteParts(parts_);
  } catch (...) {
    let_go();
    throw;
  }
  let_go();
}

void GraWriter::WriteInBackground() {
  if (background_ || !file_) return;
  // The blocks held go first.
  if (!taken_.empty()) WriteTaken({});
  try {
    background_ = std::make_unique<BackgroundWriter>(*file_);
  } catch (const std::system_error&) {
    // Written on this thread, as before.
  }
}

void GraWriter::WaitForWrites() {
  if (background_) background_->WaitForWrites();
}

void GraWriter::NoteRefusedLine(const RefusedGraLine& refused) {
  if (!refused_) refused_ = refused;
}

void GraWriter::Flush() {
  if (kept_in_ != nullptr) return;
  Flush(*file_);
}

void GraWriter::Flush(ByteWriter& file) {
  if (used_ == 0 && taken_.empty()) return;
  // After a failed write the bytes are not tried again: the file keeps what
  // the file layer took.
  const size_t size = used_;
  used_ = 0;
  if (!taken_.empty()) {
    WriteTaken(std::string_view(buffer_.data(), size));
    return;
  }
  if (background_) {
    background_->Hand(buffer_, 0, size);
    // The buffer handed back, or a new one, holds a block again.
    if (buffer_.size() < kBlockSize) buffer_.resize(kBlockSize);
    return;
  }
  file.Write(buffer_.data(), size);
}

void GraWriter::Close() {
  if (kept_in_ != nullptr) {
    buffer_.resize(used_);
    kept_in_->swap(buffer_);
    kept_in_ = nullptr;
    return;
  }
  if (!file_) return;
  Flush();
  WaitForWrites();
  background_.reset();
  std::unique_ptr<ByteWriter> file = std::move(file_);
  file->Close();
}

void GraWriter::CloseAfterError() {
  if (!file_) return;
  try {
    Flush(*file_);
    WaitForWrites();
  } catch (const MorvaError&) {
    // The file keeps what the file layer took.
  }
  background_.reset();
  std::unique_ptr<ByteWriter> file = std::move(file_);
  file->KeepPartial();
}

}  // namespace morva
