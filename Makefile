# Thin wrapper over the CMake presets: every target installs what it needs first.
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc)

BUILD := build/default

.PHONY: run test deps build package

run: build
	./$(BUILD)/varko

test: deps
	cmake --workflow --preset default

build: deps
	cmake --preset default
	cmake --build --preset default

# The Debian package of the default build, written to build/package/.
package: build
	cpack --config $(BUILD)/CPackConfig.cmake -B build/package

deps:
	tools/install-deps
