// Micro-benchmark of the hot path of the conversion: TextToNumber and
// NumberOffset on the token shapes of a plot file.
#include <benchmark/benchmark.h>

#include <string>

#include "text/text_rules.h"

namespace {

const char* const kTokens[] = {"12345", "-250", "0500", "12.7"};

void BM_TextToNumber(benchmark::State& state) {
  std::string token = kTokens[state.range(0)];
  state.SetLabel(token);
  for (auto _ : state) {
    benchmark::DoNotOptimize(token.data());
    double value = morva::TextToNumber(token);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_TextToNumber)->DenseRange(0, 3);

void BM_NumberOffset(benchmark::State& state) {
  std::string token = kTokens[state.range(0)];
  state.SetLabel(token);
  for (auto _ : state) {
    benchmark::DoNotOptimize(token.data());
    std::string field = morva::NumberOffset(token, 150);
    benchmark::DoNotOptimize(field);
  }
}
BENCHMARK(BM_NumberOffset)->DenseRange(0, 3);

// The appending form: into a line being composed, whose buffer is kept.
void BM_AppendNumberOffset(benchmark::State& state) {
  std::string token = kTokens[state.range(0)];
  state.SetLabel(token);
  std::string line;
  line.reserve(256);
  for (auto _ : state) {
    line.assign("L,4,");
    morva::AppendNumberOffset(line, token, 150);
    benchmark::DoNotOptimize(line.data());
  }
}
BENCHMARK(BM_AppendNumberOffset)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
