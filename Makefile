# Thin front end over CMake: build/opt is the shipped -O2 solver, build/test and build/asan
# carry the suite (the second under AddressSanitizer and UndefinedBehaviorSanitizer).
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all run test bench fuzz clean

all: build/opt/tolvaric

build/opt/tolvaric: FORCE
	cmake -S . -B build/opt -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/opt -j $(JOBS)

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
