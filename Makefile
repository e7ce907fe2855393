# Front door: every target first installs what is missing, then drives CMake.
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 180

.PHONY: all deps build run test fuzz bench clean
all: build

deps:
	@tools/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@tools/run

# The fuzz targets for a few seconds each and the sanitizer build first,
# then the ordinary one, so the run ends with CTest's summary of the
# ordinary build.
test: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@ctest --preset fuzz -j $(JOBS)
	@ctest --preset asan -j $(JOBS) --timeout 300
	@ctest --preset default -j $(JOBS) --timeout 300

# Each fuzz target for FUZZ_SECONDS (default three minutes), its corpus kept
# in build/fuzz/corpus for the next run.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_CORPUS=$(CURDIR)/build/fuzz/corpus ctest --preset fuzz -j $(JOBS)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b" || true; done

clean:
	rm -rf build
