# Front door: every target first installs what is missing, then drives CMake.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean
all: build

deps:
	@tools/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@tools/run

# The sanitizer build first, then the ordinary one, so the run ends with
# CTest's summary of the ordinary build.
test: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@ctest --preset asan -j $(JOBS) --timeout 300
	@ctest --preset default -j $(JOBS) --timeout 300

# One program, one table at the end; a failed benchmark fails the target.
bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@build/bench/bench/embrel_bench

clean:
	rm -rf build
