# The two set-up commands: `make run` and `make test`. Each installs any missing
# Debian package first, then configures and builds: `make build`, `make run`
# and `make install` only what building and running need, `make test`, `make
# fuzz` and `make bench` the test tools as well. A test that cannot run here
# (a missing tool, no root) is reported as skipped; `make test` leaves ctest's
# report in TEST_BUILD/ctest-results.xml, and CI (.ci/run) fails on any skip in
# it. `make fuzz` runs the fuzz tests of `make test` for longer (FUZZ_SECONDS
# each). `make install PREFIX=...` builds no tests and installs the stripped
# programs, pictures, man pages and manual under PREFIX; `make uninstall`
# removes what the last install from this build put there.
BUILD ?= build
TEST_BUILD ?= build-test
CLANG_BUILD ?= build-clang
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 300
PREFIX ?= /usr/local

.PHONY: all build run run-logo test test-dates clang-build fuzz bench deps test-deps clean install uninstall

all: build

deps:
	@bash tools/deps.sh

test-deps:
	@bash tools/deps.sh test

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRK_BUILD_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/demo.sh $(BUILD)

# The animated title in a window on the desktop (a key ends the last two waits).
run-logo: build
	$(BUILD)/logo

test: test-deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRK_SANITIZE=ON -DRK_WERROR=ON -DRK_FUZZ_SECONDS=5
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --output-junit ctest-results.xml

# The end-to-end tests of the last `make test` again under faketime, on New
# Year's Day and in the last seconds of a year.
test-dates: test-deps
	@bash tools/e2e_on_dates.sh $(TEST_BUILD)

# The programs built with clang too, warnings as errors, without the tests
# (make test has run them): a warning either compiler gives fails CI.
clang-build: test-deps
	CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja -DRK_BUILD_TESTS=OFF -DRK_WERROR=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)

fuzz: test-deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRK_SANITIZE=ON -DRK_WERROR=ON -DRK_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) -L fuzz

# The benchmarks and the whole-program figures, in an optimised build of their
# own, ending with a table of every figure against its target.
bench: test-deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRK_BUILD_BENCHMARKS=ON -DRK_BUILD_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	@bash tools/bench.sh build-bench

install: build
	cmake --install $(BUILD) --prefix $(abspath $(PREFIX)) --strip

uninstall:
	cmake -DMANIFEST=$(abspath $(BUILD))/install_manifest.txt -P tools/uninstall.cmake

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench
