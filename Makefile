# Thin front end over CMake: build/opt is the shipped -O2 solver, build/test and build/asan
# carry the suite (the second under AddressSanitizer and UndefinedBehaviorSanitizer).
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all run check test deb windows test-windows wine-suites judges bench fuzz clean

all: build/opt/tolvaric

# Beside it, the one-file sources that a Polygon-style judge takes: build/tolvaric.cpp (the
# solver on standard input and output), build/tolvaric-val.cpp, build/tolvaric-check.cpp and
# build/tolvaric-gen.cpp.
build/opt/tolvaric: FORCE
	cmake -S . -B build/opt -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/opt -j $(JOBS)
	cp build/opt/onefile/tolvaric.cpp build/opt/onefile/tolvaric-val.cpp build/opt/onefile/tolvaric-check.cpp \
		build/opt/onefile/tolvaric-gen.cpp build/

run: build/opt/tolvaric
	cd examples && ../build/opt/tolvaric && cat tolvaric.out

# A developer's loop of seconds: the plain tree without the one-file builds, its in-process tests
# and the end-to-end table. make test stays the whole suite, as CI runs it.
check:
	cmake -S . -B build/check -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARIC_TESTS=ON -DTOLVARIC_WERROR=ON -DTOLVARIC_ONEFILE=OFF >/dev/null
	cmake --build build/check -j $(JOBS) --target tests e2e
	cd build/check && ctest -j $(JOBS) -L 'unit|e2e' --output-on-failure

test:
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARIC_TESTS=ON -DTOLVARIC_WERROR=ON >/dev/null
	cmake --build build/test -j $(JOBS)
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARIC_TESTS=ON -DTOLVARIC_WERROR=ON -DTOLVARIC_SANITIZE=ON >/dev/null
	cmake --build build/asan -j $(JOBS)
	cd build/test && ctest -j $(JOBS) --output-on-failure
	cd build/asan && ctest -j $(JOBS) --output-on-failure

# A Debian package of the installed programs and their man pages: build/tolvaric_VERSION_ARCH.deb.
deb: build/opt/tolvaric
	cd build/opt && { cpack -G DEB > cpack.log 2>&1 || { grep -A1 "CMake Error" cpack.log >&2; exit 1; }; }
	cp build/opt/tolvaric_*.deb build/
	@ls build/tolvaric_*.deb

# The Windows console build, cross-compiled with mingw-w64: build/windows/tolvaric.exe and the
# tools that make sense there, statically linked.
WINDOWS = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
windows:
	cmake -S . -B build/windows $(WINDOWS) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/windows -j $(JOBS)

# Under wine: the unit tests cross-built for Windows, then the native end-to-end table run
# against build/windows/tolvaric.exe.
test-windows: windows
	cmake -S . -B build/windows-test $(WINDOWS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARIC_TESTS=ON -DTOLVARIC_WERROR=ON >/dev/null
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARIC_TESTS=ON -DTOLVARIC_WERROR=ON >/dev/null
	cmake --build build/test -j $(JOBS) --target e2e
	tests/wine/wine-suite $(MAKE) wine-suites

wine-suites:
	cmake --build build/windows-test -j $(JOBS)
	@# A wine process that fails to start under load leaves a test with no output: run the
	@# failed ones once more, alone, so that a busy machine fails no test.
	cd build/windows-test && { ctest -j $(JOBS) --output-on-failure || ctest --rerun-failed --output-on-failure; }
	cd build/test && TOLVARIC_WINDOWS_EXE=$(CURDIR)/build/windows/tolvaric.exe ctest -L e2e -j $(JOBS) --output-on-failure

# The packages of tolvaric-package inside real judge tools: problemtools (verifyproblem) checks
# the legacy one, BAPCtools (bt generate, validate and run) the 2025-09 one, with and without
# --repeats. CLIENTS holds their release archives and setup.sh, which installs what they need
# (Debian packages, as root). With TEX=1 it also installs TeX, and the statements are built,
# their pages left in build/judges as pictures; without, they are built where TeX is installed.
CLIENTS ?= ../shared/clients
TEX ?=
judges: build/opt/tolvaric
	@if [ ! -f $(CLIENTS)/setup.sh ]; then echo "judges: no $(CLIENTS)/setup.sh: the packages cannot be checked (CLIENTS=DIR names another folder)"; exit 1; fi; \
	if [ ! -x build/clients/bt ] || { [ -n "$(TEX)" ] && ! { command -v pdflatex && command -v latexmk && command -v pdftoppm; } >/dev/null; }; then \
	  bash $(CLIENTS)/setup.sh $(if $(TEX),--tex) build/clients; fi; \
	rm -rf build/judges; tests/judges/package-check build/opt build/clients build/judges

# Timings, never part of the suite: micro-benchmarks, then the whole-process table.
bench:
	cmake -S . -B build/opt -DCMAKE_BUILD_TYPE=Release -DTOLVARIC_BENCH=ON >/dev/null
	cmake --build build/opt -j $(JOBS)
	build/opt/micro
	build/opt/bench-table build/opt/tolvaric build/opt/tolvaric-floor 15 --sweep build/opt/tolvaric-sweep --plain build/opt/tolvaric-plain --val build/opt/tolvaric-val

# libFuzzer over whole job files (clang++ and libclang-rt-14-dev). What adds coverage is merged
# into tests/fuzz/found, and any crashing input lands there too: make test replays both.
FUZZ_TIME ?= 60
fuzz:
	CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARIC_FUZZ=ON >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target fuzz
	mkdir -p build/fuzz/new tests/fuzz/found
	build/fuzz/fuzz -max_total_time=$(FUZZ_TIME) -timeout=10 -artifact_prefix=tests/fuzz/found/ \
		build/fuzz/new tests/fuzz/found tests/fuzz/corpus
	build/fuzz/fuzz -merge=1 tests/fuzz/found build/fuzz/new

clean:
	rm -rf build

FORCE:
