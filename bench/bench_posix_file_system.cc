// Throughput of the POSIX file layer: a 64 MB file written and read back
// through the buffered writer and reader in the small pieces a line-by-line
// conversion uses.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "posix/posix_file_system.h"

namespace morva {
namespace {

// Times two loops, each on its own temporary file. The write loop opens, fills and closes the file
// in every iteration; the read loop fills it once, untimed, then opens it and reads to the end
// each time. Both take their byte rate from kFileSize and unlink the file last.
constexpr size_t kFileSize = 64 << 20;
constexpr size_t kPiece = 40;  // about one GRA or plot-file line

std::string TempName() {
  // An array, not a pointer to the literal, because mkstemp writes the chosen name over the X's.
  char pattern[] = "/tmp/morva_bench_XXXXXX";
  const int fd = mkstemp(pattern);
  close(fd);
  return pattern;
}

void BM_WriteLines(benchmark::State& state) {
  PosixFileSystem files;
  const std::string name = TempName();
  const std::string piece(kPiece, 'x');
  for (auto _ : state) {
    std::unique_ptr<ByteWriter> writer =
        files.OpenForWriting(*FileName::FromTyped(name), WriteMode::kReplace);
    // 67108864 is no multiple of 40, so the 1677722nd piece ends 16 bytes past kFileSize.
    for (size_t done = 0; done < kFileSize; done += kPiece)
      writer->Write(piece.data(), piece.size());
    writer->Close();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFileSize));
  unlink(name.c_str());
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond);

void BM_ReadSmallPieces(benchmark::State& state) {
  PosixFileSystem files;
  const std::string name = TempName();
  {
    std::unique_ptr<ByteWriter> writer =
        files.OpenForWriting(*FileName::FromTyped(name), WriteMode::kReplace);
    // 64 blocks of 1 MB give exactly kFileSize.
    const std::string block(1 << 20, 'y');
    for (size_t done = 0; done < kFileSize; done += block.size())
      writer->Write(block.data(), block.size());
    writer->Close();
  }
  char buffer[kPiece];
  for (auto _ : state) {
    std::unique_ptr<ByteReader> reader = files.OpenForReading(*FileName::FromTyped(name));
    size_t total = 0;
    while (size_t n = reader->Read(buffer, sizeof buffer)) total += n;
    // Keeps the compiler from dropping the otherwise unused sum.
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFileSize));
  unlink(name.c_str());
}
BENCHMARK(BM_ReadSmallPieces)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morva

BENCHMARK_MAIN();
