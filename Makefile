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

# Configured once (and again to turn on warnings as errors in a tree made
# before that option); cmake re-runs itself when a CMakeLists.txt changes,
# so an up-to-date build writes nothing (and "sudo make install" after
# "make build" leaves no files of root's in the build folder). Install
# builds without deps: it never installs packages.
define release_build
	@grep -qs '^MORVA_WERROR:BOOL=ON$$' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVA_WERROR=ON > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)
endef

build: deps
	$(release_build)

# Starts the interactive converter on the shipped chart.
run: build
	$(BUILD)/morva $(SAMPLE)

test: unit-test asan-test fuzz-test

unit-test: build
	ctest --test-dir $(BUILD) --output-on-failure -j 4

asan-test: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DMORVA_SANITIZE=ON -DMORVA_WERROR=ON > /dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure -j 4

fuzz-test: deps
	@CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVA_FUZZ=ON \
	  -DMORVA_WERROR=ON > /dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ) $(FUZZ_SECONDS)

# The binary, the man page, the bash completion and the user's guide with
# its examples, under $(DESTDIR)$(PREFIX). cmake lists what it put there in
# the build folder's install manifest, which uninstall reads; as root, the
# manifest goes to the build folder's owner, like the rest of the folder.
install:
	$(release_build)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip
	@[ "$$(id -u)" -ne 0 ] || chown --reference=$(BUILD)/CMakeCache.txt $(BUILD)/install_manifest.txt

# Removes what the last install put there, as its manifest lists it; the
# same PREFIX and DESTDIR as for install.
uninstall:
	@scripts/uninstall $(BUILD)/install_manifest.txt "$(DESTDIR)" "$(PREFIX)"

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
