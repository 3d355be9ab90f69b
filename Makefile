# Thin wrapper over the CMake presets: every target installs what it needs first.
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc)

BUILD := build/default

.PHONY: run test deps build bench package windows

run: build
	./$(BUILD)/varko

# The Windows tests run the program that make windows writes.
test: deps windows
	cmake --workflow --preset default

build: deps
	cmake --preset default
	cmake --build --preset default

# The Debian package of the default build, written to build/package/.
package: build
	cpack --config $(BUILD)/CPackConfig.cmake -B build/package

deps:
	tools/install-deps

# VARKO.EXE and its zip in build/windows/, against a static Qt for Windows that is built once
# into the cache (minutes) and reused after.
windows:
	tools/install-deps windows
	qt=$$(tools/qt-windows) && \
		cmake --preset windows --toolchain "$$qt/lib/cmake/Qt6/qt.toolchain.cmake"
	cmake --build --preset windows

bench:
	tools/install-deps bench
	bench/run

# Robustness checks, each in a build directory of its own (see README.md).
FUZZ_SECONDS ?= 60
SOAK_TICKS ?= 10000000
SOAK_SECONDS ?= 600

.PHONY: sanitize fuzz soak soak-window memcheck

sanitize: deps
	cmake --workflow --preset asan

# New inputs go to build/fuzz/corpus, the first folder; the committed seeds are only read.
fuzz:
	tools/install-deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus
	VARKO_FUZZ_STATS=1 build/fuzz/fuzz/varko_fuzz -max_total_time=$(FUZZ_SECONDS) \
		-print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus fuzz/corpus

soak: deps
	cmake --preset valgrind
	cmake --build --preset valgrind --target varko_soak
	build/valgrind/fuzz/varko_soak $(SOAK_TICKS)

soak-window: deps
	cmake --preset valgrind
	cmake --build --preset valgrind --target varko
	tests/soak/window_soak.sh build/valgrind/varko $(SOAK_SECONDS)

memcheck:
	tools/install-deps memcheck
	tools/memcheck
