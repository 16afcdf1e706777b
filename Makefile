# The two front-door commands: `make run` and `make test`.
BUILD := build/release
ASAN  := build/asan
FUZZ  := build/fuzz
JOBS  ?= $(shell nproc)
SAMPLE ?= samples/chart.V5
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build run test unit-test asan-test fuzz-test install uninstall deb preview-picture clean

all: build

deps:
	@scripts/install-deps

# Configured once; cmake re-runs itself when a CMakeLists.txt changes, so
# an up-to-date build writes nothing (and "sudo make install" after
# "make build" leaves no files of root's in the build folder).
build: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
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

# The binary, the man page, the bash completion and the user's guide with
# its examples, under $(DESTDIR)$(PREFIX).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# Removes what install puts there; the same PREFIX and DESTDIR as for install.
uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/morva" \
	      "$(DESTDIR)$(PREFIX)/share/man/man1/morva.1.gz" \
	      "$(DESTDIR)$(PREFIX)/share/bash-completion/completions/morva"
	rm -rf "$(DESTDIR)$(PREFIX)/share/doc/morva"

# A Debian package in the top folder: sudo apt install ./morva_*.deb
deb: build
	@rm -rf build/deb
	cpack --config $(BUILD)/CPackConfig.cmake -B build/deb
	cp build/deb/morva_*.deb .

# The picture of the shipped chart that the README shows, made by morva.
preview-picture: build
	$(BUILD)/morva --batch --force --quiet -o build/chart-preview.GRA \
	  --preview=docs/chart-preview.png --preview-scale=2 samples/chart.V5

clean:
	rm -rf build
