# The two front-door commands: `make run` and `make test`.
BUILD := build/release
ASAN  := build/asan
FUZZ  := build/fuzz
JOBS  ?= $(shell nproc)
SAMPLE ?= samples/chart.V5
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test unit-test asan-test fuzz-test clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Starts the interactive converter on the shipped chart.
run: build
	$(BUILD)/morva $(SAMPLE)

test: unit-test asan-test fuzz-test

unit-test: build
	ctest --test-dir $(BUILD) --output-on-failure -j 4

asan-test: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DMORVA_SANITIZE=ON > /dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure -j 4

fuzz-test: deps
	@CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVA_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ) $(FUZZ_SECONDS)

clean:
	rm -rf build
