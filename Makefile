# Front door: every target first installs what is missing, then drives CMake.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench web clean
all: build

deps:
	@tools/install-deps

# Everything of the default build, tests included.
build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# Only the program and what it needs to build and run.
run:
	@tools/install-deps run
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target embrel
	@tools/run

# The sanitizer build first, then the ordinary one, so the run ends with
# CTest's summary of the ordinary build.
test:
	@tools/install-deps test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@ctest --preset asan -j $(JOBS) --timeout 300 --no-tests=error
	@ctest --preset default -j $(JOBS) --timeout 300 --no-tests=error

bench:
	@tools/install-deps bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b" || true; done

# The browser build: FreeType for wasm once (build/web-deps), then the
# program for node and browsers in build/wasm; `ctest --preset web` runs it.
web:
	@tools/install-deps web
	@tools/web-deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

clean:
	rm -rf build
