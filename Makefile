# The two front-door commands: `make run` and `make test`.
BUILD := build/release
# The program alone, without the tests: what make run, make install and
# make uninstall use, so neither GoogleTest nor google-benchmark is needed.
PROGRAM_BUILD := build/program
ASAN  := build/asan
FUZZ  := build/fuzz
JOBS  ?= $(shell nproc)
SAMPLE ?= samples/chart.V5
FUZZ_SECONDS ?= 600
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build program run test release-test unit-test asan-test fuzz-build fuzz-test fuzz fuzz-merge install uninstall deb preview-picture clean

all: build

deps:
	@scripts/install-deps

# Configured once (and again to turn on warnings as errors in a tree made
# before that option); cmake re-runs itself when a CMakeLists.txt changes,
# so an up-to-date build writes nothing (and "sudo make install" after
# "make build" leaves no files of root's in the build folder).
define release_build
	@grep -qs '^MORVA_WERROR:BOOL=ON$$' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVA_WERROR=ON > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)
endef

build: deps
	$(release_build)

# The program, its manual page and what else it installs; no tests, and no
# deps: what builds here never installs packages.
define program_build
	@[ -f $(PROGRAM_BUILD)/CMakeCache.txt ] || \
	  cmake -S . -B $(PROGRAM_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF > /dev/null
	@cmake --build $(PROGRAM_BUILD) -j $(JOBS)
endef

program:
	$(program_build)

# Starts the interactive converter on a fresh copy of the shipped chart in
# a scratch folder, so every run starts the same (no GRA file of the last
# run to replace). The example GRA2 comes after any of the user's on PATH.
RUN_DIR := build/run
run:
	$(program_build)
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR) && cp $(SAMPLE) $(RUN_DIR)/
	@[ -t 0 ] && [ -t 1 ] || echo "make run: standard input or output is no terminal," \
	  "so morva reads answers as lines and writes plain lines" >&2
	cd $(RUN_DIR) && PATH="$$PATH:$(CURDIR)/docs" "$(CURDIR)/$(PROGRAM_BUILD)/morva" $(notdir $(SAMPLE))

test: release-test asan-test fuzz-test

# Every test of the release build: the unit tests and the whole-program
# scripts (labelled e2e); then the tests skipped, and why.
release-test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j 4; status=$$?; \
	  scripts/test-skips $(BUILD); exit $$status

# The unit tests alone (labelled unit), without the whole-program scripts.
unit-test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j 4 -L unit; status=$$?; \
	  scripts/test-skips $(BUILD); exit $$status

asan-test: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DMORVA_SANITIZE=ON -DMORVA_WERROR=ON > /dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@ctest --test-dir $(ASAN) --output-on-failure -j 4; status=$$?; \
	  scripts/test-skips $(ASAN); exit $$status

fuzz-build: deps
	@CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVA_FUZZ=ON \
	  -DMORVA_WERROR=ON > /dev/null
	@cmake --build $(FUZZ) -j $(JOBS)

# A fixed number of runs of each fuzz target from a fixed seed (fuzz/ci-runs):
# a commit passes or fails it the same every time.
fuzz-test: fuzz-build
	@scripts/run-fuzzers $(FUZZ) check

# Exploration: each fuzz target FUZZ_SECONDS long from a random seed, side by
# side; "make fuzz-merge" then takes what they found into the seed inputs.
fuzz: fuzz-build
	@scripts/run-fuzzers $(FUZZ) explore $(FUZZ_SECONDS)

fuzz-merge: fuzz-build
	@scripts/merge-fuzz-corpus $(FUZZ)

# The binary, the man page, the bash completion and the user's guide with
# its examples, under $(DESTDIR)$(PREFIX). cmake lists what it put there in
# the build folder's install manifest, which uninstall reads; as root, the
# manifest goes to the build folder's owner, like the rest of the folder.
install:
	$(program_build)
	DESTDIR="$(DESTDIR)" cmake --install $(PROGRAM_BUILD) --prefix "$(PREFIX)" --strip
	@[ "$$(id -u)" -ne 0 ] || \
	  chown --reference=$(PROGRAM_BUILD)/CMakeCache.txt $(PROGRAM_BUILD)/install_manifest.txt

# Removes what the last install put there, as its manifest lists it; the
# same PREFIX and DESTDIR as for install.
uninstall:
	@scripts/uninstall $(PROGRAM_BUILD)/install_manifest.txt "$(DESTDIR)" "$(PREFIX)"

# A Debian package in the top folder: sudo apt install ./morva_*.deb.
# dpkg-buildpackage builds it from debian/ in a copy of the source tree
# (it writes beside the tree and into debian/), without the tests, which
# make test runs; it installs nothing. scripts/package-tree is the copy.
DEB_DIR := build/deb
deb:
	@rm -rf $(DEB_DIR) && mkdir -p $(DEB_DIR)
	scripts/package-tree . $(DEB_DIR)/morva
	cd $(DEB_DIR)/morva && DEB_BUILD_OPTIONS="nocheck $(DEB_BUILD_OPTIONS)" \
	  dpkg-buildpackage -us -uc -b -Pnocheck -J$(JOBS)
	cp $(DEB_DIR)/morva_*.deb .

# The picture of the shipped chart that the README shows, made by morva.
preview-picture: build
	$(BUILD)/morva --batch --force --quiet -o build/chart-preview.GRA \
	  --preview=docs/chart-preview.png --preview-scale=2 samples/chart.V5

clean:
	rm -rf build
