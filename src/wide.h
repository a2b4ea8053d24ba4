// The sweep by point updates on a wide tree of prefix sums, in SSE2 or AVX2: about half the
// plain tree's instructions. The tree is this file's own, one for the process.
#pragma once

#include "points.h"

// Builds without SSE2, or with TOLVARIC_PLAIN_TREE, have no wide tree: widesweep runs the plain
// tree's sweep.
#if defined(__SSE2__) && !defined(TOLVARIC_PLAIN_TREE)
#define TOLVARIC_WIDE 1
#endif

// The wide tree's vectors: AVX2's where the CPU has it, else SSE2's; or either one, forced by
// the tests. A forced AVX2 needs wideavx2().
enum isa { anyisa, sse2isa, avx2isa };

// The larger of known and sweep(p, t, w, h) of tree.h, on the wide tree where there is one:
// lazily, reading the root only where it could beat the best so far, or eagerly at every window.
int widesweep(const points& p, int w, int h, isa use = anyisa, int known = 0, bool lazy = true);

#ifdef TOLVARIC_WIDE
// Whether this CPU runs the AVX2 tree.
bool wideavx2();

// The wide tree alone, for the tests: cleared over positions 0..last (last <= maxn), then d
// added at position p and -d at e > p (none where e is 0), and the largest prefix sum.
void wideclear(int last);
void widechange(int p, int e, int d, isa use = anyisa);
int widebest();
#endif
