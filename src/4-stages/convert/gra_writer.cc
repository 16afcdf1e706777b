// Buffered whole-line writer of the GRA file.
#include "gra_writer.h"

#include <cstring>

#include "ngraph_reading.h"
#include "text/error.h"

namespace morva {
namespace {

constexpr size_t kBlockSize = 64 * 1024;

}  // namespace

GraWriter::GraWriter(std::unique_ptr<ByteWriter> file)
    : file_(std::move(file)), buffer_(kBlockSize) {}

GraWriter::~GraWriter() { CloseAfterError(); }

void GraWriter::MakeRoom(size_t size) {
  Flush();
  // A line longer than the buffer makes it grow rather than go out in parts.
  if (size > buffer_.size()) buffer_.resize(size);
}

void GraWriter::WriteLine(std::string_view line) {
  if (plot_line_ > 0 && !refused_ && NgraphStopsReadingAt(line)) {
    refused_ = RefusedGraLine{plot_line_, std::string(line)};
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

void GraWriter::WriteLines(std::string_view lines) {
  if (lines.empty()) return;
  if (used_ + lines.size() > buffer_.size()) {
    Flush();
    if (lines.size() >= buffer_.size()) {
      file_->Write(lines.data(), lines.size());
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, lines.data(), lines.size());
  used_ += lines.size();
}

void GraWriter::NoteRefusedLine(const RefusedGraLine& refused) {
  if (!refused_) refused_ = refused;
}

void GraWriter::Flush() {
  if (used_ == 0) return;
  // After a failed write the bytes are not tried again: the file keeps what
  // the file layer took.
  const size_t size = used_;
  used_ = 0;
  file_->Write(buffer_.data(), size);
}

void GraWriter::Close() {
  if (!file_) return;
  Flush();
  std::unique_ptr<ByteWriter> file = std::move(file_);
  file->Close();
}

void GraWriter::CloseAfterError() {
  try {
    Close();
  } catch (const MorvaError&) {
    file_.reset();
  }
}

}  // namespace morva
