# Thin front end over CMake: build/opt is the shipped -O2 solver, build/test and build/asan
# carry the suite (the second under AddressSanitizer and UndefinedBehaviorSanitizer).
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all run test bench clean

all: build/opt/tolvaric

build/opt/tolvaric: FORCE
	cmake -S . -B build/opt -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/opt -j $(JOBS) --target tolvaric

run: build/opt/tolvaric
	cd examples && ../build/opt/tolvaric && cat tolvaric.out

test:
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARIC_TESTS=ON -DTOLVARIC_WERROR=ON >/dev/null
	cmake --build build/test -j $(JOBS)
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARIC_TESTS=ON -DTOLVARIC_WERROR=ON -DTOLVARIC_SANITIZE=ON >/dev/null
	cmake --build build/asan -j $(JOBS)
	cd build/test && ctest -j $(JOBS) --output-on-failure
	cd build/asan && ctest -j $(JOBS) --output-on-failure

# Timings, never part of the suite: micro-benchmarks, then the whole-process table.
bench:
	cmake -S . -B build/opt -DCMAKE_BUILD_TYPE=Release -DTOLVARIC_BENCH=ON >/dev/null
	cmake --build build/opt -j $(JOBS)
	build/opt/micro
	build/opt/bench-table build/opt/tolvaric build/opt/tolvaric-floor

clean:
	rm -rf build

FORCE:
