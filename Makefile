# Thin wrapper over the CMake presets: every target installs what it needs first, and no more.
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc)
# CMake's own Makefiles run under this one: no "Entering directory" line for each.
MAKEFLAGS += --no-print-directory
# make run and make serve-web show what CMake and the program say, not make's own echo of each
# command. When the game or the server fails, make closes with one "Error" line of its own
# after the program's: GNU make stays quiet about a failure only when it ignores it, and make
# run must not report a game that could not start as a success.
ifneq ($(filter run serve-web,$(MAKECMDGOALS)),)
MAKEFLAGS += --silent
endif

.PHONY: run test deps build bench package windows

# The game alone: its own packages, and a build without the test lab's targets.
run: build
	./build/game/varko

build: deps
	cmake --preset game
	cmake --build --preset game

# Every test, with the test lab and what the package checks need. The tests include the
# Windows program that make windows writes and the web page that make web writes (each builds
# its Qt into the cache once).
test: windows web
	tools/install-deps test package
	tools/run-tests default

# The Debian package, built as a distribution builds it (Debian's flags, no tests), to build/package/.
package:
	tools/install-deps package
	cmake --preset release
	cmake --build --preset release
	cpack --config build/release/CPackConfig.cmake -B build/package

deps:
	tools/install-deps

# VARKO.EXE and its zip in build/windows/, against a static Qt for Windows that is built once
# into the cache (minutes) and reused after.
windows:
	tools/install-deps windows
	qt=$$(tools/qt-windows) && \
		cmake --preset windows --toolchain "$$qt/lib/cmake/Qt6/qt.toolchain.cmake"
	cmake --build --preset windows

# The game as a static web page in build/web/, with build/web/varko-<version>-web.zip.
.PHONY: web serve-web
web:
	tools/install-deps web
	tools/web-build

# Serves build/web/ on 127.0.0.1 (port WEB_PORT, 8000 unless set) and prints the address.
serve-web: web
	tools/serve-web

# The desktop figures, and the web page's (it builds the page first).
bench: web
	tools/install-deps test bench
	bench/run

# Robustness checks, each in a build directory of its own (see README.md).
FUZZ_SECONDS ?= 60
SOAK_TICKS ?= 10000000
SOAK_SECONDS ?= 600

.PHONY: sanitize fuzz soak soak-window memcheck

sanitize:
	tools/install-deps test package
	tools/run-tests asan

# New inputs go to build/fuzz/corpus, the first folder; the committed seeds are only read.
fuzz:
	tools/install-deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus
	VARKO_FUZZ_STATS=1 build/fuzz/fuzz/varko_fuzz -max_total_time=$(FUZZ_SECONDS) \
		-print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus fuzz/corpus

soak:
	tools/install-deps test
	cmake --preset valgrind
	cmake --build --preset valgrind --target varko_soak
	build/valgrind/fuzz/varko_soak $(SOAK_TICKS)

soak-window:
	tools/install-deps test
	cmake --preset valgrind
	cmake --build --preset valgrind --target varko
	tests/soak/window_soak.sh build/valgrind/varko $(SOAK_SECONDS)

memcheck:
	tools/install-deps test memcheck
	tools/memcheck
