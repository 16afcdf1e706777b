// Buffered whole-line writer of the GRA file.
#include "convert/gra_writer.h"

#include "text/error.h"

namespace morva {
namespace {

constexpr size_t kBlockSize = 64 * 1024;

}  // namespace

GraWriter::GraWriter(std::unique_ptr<ByteWriter> file) : file_(std::move(file)) {
  buffer_.reserve(kBlockSize + 256);
}

GraWriter::~GraWriter() { CloseAfterError(); }

void GraWriter::WriteLine(std::string_view line) {
  buffer_.append(line);
  buffer_.append("\r\n", 2);
  if (buffer_.size() >= kBlockSize) Flush();
}

void GraWriter::WriteLines(std::string_view lines) {
  if (buffer_.size() + lines.size() > kBlockSize) Flush();
  if (lines.size() >= kBlockSize) {
    file_->Write(lines.data(), lines.size());
    return;
  }
  buffer_.append(lines);
}

void GraWriter::Flush() {
  if (buffer_.empty()) return;
  // After a failed write the bytes are not tried again: the file keeps what
  // the file layer took.
  try {
    file_->Write(buffer_.data(), buffer_.size());
  } catch (...) {
    buffer_.clear();
    throw;
  }
  buffer_.clear();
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
