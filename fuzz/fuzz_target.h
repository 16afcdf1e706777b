// The entry point of a fuzz target: libFuzzer calls it in the fuzz build,
// replay_main.cc once for each seed input in every other build.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
