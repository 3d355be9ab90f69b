# Thin wrapper over the CMake presets: every target installs what it needs first.
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc)

BUILD := build/default

.PHONY: run test deps build

run: build
	./$(BUILD)/varko

test: deps
	cmake --workflow --preset default

build: deps
	cmake --preset default
	cmake --build --preset default

deps:
	tools/install-deps
