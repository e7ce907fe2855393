# Front door: every target first installs what is missing, then drives CMake.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

FUZZ_SECONDS ?= 180

# $(call BUILD,PRESET,TARGETS): builds a preset's targets (all of them where
# none are named), saying nothing when there is nothing to do. Ninja is
# asked first without building (-n); only where it has work does the real
# build run, with ninja's own output and its errors.
BUILD = cmake --build --preset $(1) $(if $(2),--target $(2)) -- -n 2>/dev/null \
  | grep -qx 'ninja: no work to do.' || cmake --build --preset $(1) -j $(JOBS) $(if $(2),--target $(2))

.PHONY: all deps build run check test fuzz bench lint install uninstall deb web serve-web clean
all: build

deps:
	@tools/install-deps

# Everything of the default build; its tests too where GoogleTest is there
# (make check and make test install it).
build:
	@tools/install-deps build
	@cmake --preset default >/dev/null
	@$(call BUILD,default)

# Only the program and what it needs to build and run.
run:
	@tools/install-deps run
	@cmake --preset default >/dev/null
	@$(call BUILD,default,embrel)
	@tools/run

# One preset's workflow (CMakePresets.json): configure, build, then its
# tests, one line a test. The configure step's status lines and CTest's
# "Start" lines (which -j adds) are left out.
WORKFLOW = CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) CTEST_PARALLEL_LEVEL=$(JOBS) bash -o pipefail -c \
  'cmake --workflow --preset "$$1" | sed -u -e "/^Executing workflow step 1 /,/^Executing workflow step 2 /{" \
  -e "/^-- \|^Preset CMake variables:\|^  [A-Za-z_]*=/d" -e "}" -e "/^ *Start  *[0-9]*: /d" | cat -s' workflow

# The quick loop: the default build and its tests but the slow ones (the
# label slow: those on an X server of their own, the soak, valgrind).
check:
	@tools/install-deps test
	@$(WORKFLOW) check

# Every test: the fuzz targets for a few seconds each, the build without
# SDL2, the sanitizer build and the ordinary one, the browser build (under
# node and in Chromium), then the lint.
test:
	@tools/install-deps test
	@$(WORKFLOW) fuzz
	@$(WORKFLOW) headless
	@$(WORKFLOW) asan
	@$(WORKFLOW) default
	@tools/web-deps
	@$(WORKFLOW) web
	@$(MAKE) --no-print-directory lint

# Each fuzz target for FUZZ_SECONDS (default three minutes), its corpus kept
# in build/fuzz/corpus for the next run.
fuzz:
	@tools/install-deps fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_CORPUS=$(CURDIR)/build/fuzz/corpus $(WORKFLOW) fuzz

# One program, one table at the end; a failed benchmark fails the target.
bench:
	@tools/install-deps bench
	@cmake --preset bench >/dev/null
	@$(call BUILD,bench)
	@build/bench/bench/embrel_bench

# The formatting of every tracked C and C++ source (.clang-format), every
# tracked shell script under shellcheck, then clang-tidy over the program
# and the platform with the committed configuration (.clang-tidy files);
# any finding fails.
lint:
	@tools/install-deps lint
	@tools/check-format
	@tools/check-scripts
	@cmake --preset default >/dev/null
	@run-clang-tidy -quiet -p build -j $(JOBS) '$(CURDIR)/(app|shell|display|flame|platform)/.*\.cpp' \
	  >build/lint.log 2>&1 || { grep -E 'error:|warning:' -A3 build/lint.log; exit 1; }
	@echo "lint: clean"

# The program and its desktop files under $(DESTDIR)$(PREFIX). The build's
# install manifest is rewritten by every install from this tree (the tests'
# and the package's too) and leaves DESTDIR out, so this install keeps its
# own, with DESTDIR, for uninstall, and takes the build's away: after
# `sudo make install` it would be root's, and the next install as the user
# could not rewrite it. A tree already configured is not configured again.
install:
	@tools/install-deps run
	@[ -f build/build.ninja ] || cmake --preset default >/dev/null
	@$(call BUILD,default,embrel embrel_desktop)
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"
	@d="$(DESTDIR)"; case "$$d" in "" | /*) ;; *) d="$$PWD/$$d" ;; esac; \
	  while IFS= read -r f || [ -n "$$f" ]; do printf '%s%s\n' "$$d" "$$f"; done \
	  <build/install_manifest.txt >build/make_install_manifest.txt
	@rm -f build/install_manifest.txt

# Removes what the last `make install` from this tree installed, where it
# installed it (PREFIX and DESTDIR are not needed again).
uninstall:
	@cmake -DMANIFEST=build/make_install_manifest.txt -P cmake/EmbrelUninstall.cmake

# build/embrel_<version>_<arch>.deb
deb:
	@tools/install-deps package
	@cmake --preset default >/dev/null
	@$(call BUILD,default,embrel embrel_desktop)
	@cpack --config build/CPackConfig.cmake -B build

# The browser build: FreeType for wasm once (build/web-deps), the program
# in build/wasm, and its page in build/web, a folder any web server can
# serve. `make test` also builds and runs its tests (ctest --preset web).
web:
	@tools/install-deps web
	@tools/web-deps
	@cmake --preset web >/dev/null
	@$(call BUILD,web,embrel_site)

# build/web on 127.0.0.1, at port 8000 or, when that is taken, a free one
# (PORT=N for another; 0: a free one). Ctrl+C stops it.
serve-web: web
	@tools/serve-web $(if $(PORT),--port $(PORT))

clean:
	rm -rf build
