#include "app/run_files.h"

#include <span>
#include <string_view>
#include <utility>

#include "text/error.h"

namespace morva {
namespace {

class CountingReader final : public ByteReader {
 public:
  CountingReader(std::unique_ptr<ByteReader> reader, std::mutex* files_mutex,
                 std::atomic<uint64_t>& bytes_read)
      : reader_(std::move(reader)), files_mutex_(files_mutex), bytes_read_(bytes_read) {}
  ~CountingReader() override {
    const FilesLock lock(files_mutex_);
    reader_.reset();
  }
  CountingReader(const CountingReader&) = delete;
  CountingReader& operator=(const CountingReader&) = delete;
  size_t Read(char* buffer, size_t size) override {
    const size_t n = reader_->Read(buffer, size);
    bytes_read_.fetch_add(n, std::memory_order_relaxed);
    return n;
  }
  // A long token read back is read again, not further: it counts nothing.
  size_t ReadAt(uint64_t offset, char* buffer, size_t size) override {
    return reader_->ReadAt(offset, buffer, size);
  }

 private:
  std::unique_ptr<ByteReader> reader_;
  std::mutex* files_mutex_;
  std::atomic<uint64_t>& bytes_read_;
};

void Drop(std::unique_ptr<ByteWriter>& writer, std::mutex* files_mutex) {
  const FilesLock lock(files_mutex);
  writer.reset();
}

// A writer whose finished output is parked, not put under its name.
class ParkingWriter final : public ByteWriter {
 public:
  ParkingWriter(std::unique_ptr<ByteWriter> writer, std::mutex* files_mutex,
                const std::atomic<bool>& stopped, std::vector<ParkedOutput>& parked)
      : writer_(std::move(writer)), files_mutex_(files_mutex), stopped_(stopped), parked_(parked) {}
  ~ParkingWriter() override {
    if (writer_) Drop(writer_, files_mutex_);
  }
  ParkingWriter(const ParkingWriter&) = delete;
  ParkingWriter& operator=(const ParkingWriter&) = delete;

  void Write(const char* data, size_t size) override {
    if (!writer_) RaiseError(kBadFileNameOrNumber, "Write");
    StopIfStopped();
    writer_->Write(data, size);
  }
  void WriteParts(std::span<const std::string_view> parts) override {
    if (!writer_) RaiseError(kBadFileNameOrNumber, "Write");
    StopIfStopped();
    writer_->WriteParts(parts);
  }
  void Close() override {
    if (!writer_) return;
    StopIfStopped();
    writer_->Finish();  // the writing on this thread, only the rename later
    parked_.push_back(ParkedOutput{std::move(writer_), false});
  }
  void KeepPartial() override {
    if (!writer_) return;
    if (stopped_.load(std::memory_order_relaxed)) {
      Drop(writer_, files_mutex_);
      return;
    }
    parked_.push_back(ParkedOutput{std::move(writer_), true});
  }

 private:
  // A run after a failed one stops at its next write, leaving nothing.
  void StopIfStopped() {
    if (!stopped_.load(std::memory_order_relaxed)) return;
    Drop(writer_, files_mutex_);
    RaiseError(kBadFileNameOrNumber, "Write", "stopped after an earlier plot file failed");
  }

  std::unique_ptr<ByteWriter> writer_;
  std::mutex* files_mutex_;
  const std::atomic<bool>& stopped_;
  std::vector<ParkedOutput>& parked_;
};

}  // namespace

std::unique_ptr<ByteReader> RunFileSystem::Counted(std::unique_ptr<ByteReader> reader) {
  if (!reader) return reader;
  return std::make_unique<CountingReader>(std::move(reader), files_mutex_, bytes_read_);
}

std::unique_ptr<ByteReader> RunFileSystem::OpenForReading(const FileName& name) {
  std::unique_ptr<ByteReader> reader;
  {
    const FilesLock lock(files_mutex_);
    reader = files_.OpenForReading(name);
  }
  return Counted(std::move(reader));
}

std::unique_ptr<ByteReader> RunFileSystem::OpenRegularFileForReading(const FileName& name) {
  std::unique_ptr<ByteReader> reader;
  {
    const FilesLock lock(files_mutex_);
    reader = files_.OpenRegularFileForReading(name);
  }
  return Counted(std::move(reader));
}

std::unique_ptr<ByteWriter> RunFileSystem::OpenForWriting(const FileName& name, WriteMode mode) {
  std::unique_ptr<ByteWriter> writer;
  {
    const FilesLock lock(files_mutex_);
    writer = files_.OpenForWriting(name, mode);
  }
  return std::make_unique<ParkingWriter>(std::move(writer), files_mutex_, stopped_, parked_);
}

FileIdentity RunFileSystem::Identify(const FileName& name) {
  const FilesLock lock(files_mutex_);
  return files_.Identify(name);
}

FileName RunFileSystem::FoundName(const FileName& name) {
  const FilesLock lock(files_mutex_);
  return files_.FoundName(name);
}

void RunFileSystem::Remove(const FileName& name) {
  const FilesLock lock(files_mutex_);
  files_.Remove(name);
}

void CommitParkedOutputs(std::vector<ParkedOutput>& parked, std::mutex* files_mutex) {
  const FilesLock lock(files_mutex);
  try {
    for (ParkedOutput& output : parked) {
      if (output.keep_partial) {
        output.writer->KeepPartial();
      } else {
        output.writer->Close();
      }
      output.writer.reset();
    }
  } catch (...) {
    parked.clear();  // the later ones dropped, as one run after another never made them
    throw;
  }
  parked.clear();
}

}  // namespace morva
