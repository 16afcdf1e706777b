// Benchmark driver: converts one plot file into a GRA file with the default
// settings and no preview, over the real file system, the way a batch run
// does (pieces on worker threads). With "one-by-one" it goes one line after
// the other, the run the threaded ones are held to.
// Usage: convert_file PLOT.V5 OUT.GRA [RUNS] [one-by-one]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "platform/drawing.h"
#include "posix/posix_file_system.h"
#include "state/program_state.h"
#include "text/encoding.h"
#include "text/error.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PLOT.V5 OUT.GRA [RUNS] [one-by-one]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 1;
  morva::ProgramState state;
  morva::LoadPromptTextsAndDefaults(state);
  state.InputFile = argv[1];
  state.OutputFile = argv[2];
  state.ReplaceOutputFile = true;  // the output is the benchmark's own
  state.FontNumberField = "0,";
  state.KanjiFaceField = "2,";
  state.FontStyleField = "0,";
  morva::PosixFileSystem files;
  morva::NoDrawing nothing;
  const bool one_by_one = argc > 4 && std::string(argv[4]) == "one-by-one";
  try {
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const int64_t lines =
          one_by_one
              ? morva::ConvertPlotFile(state, files, nothing).lines_read
              : morva::ConvertPlotFileInChunks(state, files, morva::ChunkOptions{}).lines_read;
      const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
      std::printf("%lld lines in %.3f s\n", static_cast<long long>(lines), seconds.count());
    }
  } catch (const morva::MorvaError& error) {
    std::fprintf(stderr, "error %d in %s at line %lld\n", error.number(), error.routine().c_str(),
                 static_cast<long long>(error.plot_line()));
    return 1;
  }
  return 0;
}
