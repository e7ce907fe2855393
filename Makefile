# Front door: every target first installs what is missing, then drives CMake.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench lint clean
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

# One line a test: CTest's "Start" lines (which -j adds) are left out.
CTEST = bash -o pipefail -c 'ctest "$$@" -j $(JOBS) --timeout 300 --no-tests=error | sed -u "/^ *Start  *[0-9]*: /d"' ctest

# The sanitizer build first, then the ordinary one, so the run ends with
# CTest's summary of the ordinary build.
test:
	@tools/install-deps test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@$(CTEST) --preset asan
	@$(CTEST) --preset default

bench:
	@tools/install-deps bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b" || true; done

# clang-tidy over the program and the platform, with the committed
# configuration (.clang-tidy files); any finding fails.
lint:
	@tools/install-deps lint
	@cmake --preset default >/dev/null
	@run-clang-tidy -quiet -p build -j $(JOBS) '$(CURDIR)/(app|shell|display|flame|platform)/.*\.cpp' \
	  >build/lint.log 2>&1 || { grep -E 'error:|warning:' -A3 build/lint.log; exit 1; }
	@echo "lint: clean"

clean:
	rm -rf build
