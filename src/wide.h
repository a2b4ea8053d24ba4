// The sweep by point updates on a wide tree of prefix sums, in SSE2: about half the plain
// tree's instructions. The tree is this file's own, one for the process.
#pragma once

#include "points.h"

// Builds without SSE2, or with TOLVARIC_PLAIN_TREE, have no wide tree: widesweep runs the plain
// tree's sweep.
#if defined(__SSE2__) && !defined(TOLVARIC_PLAIN_TREE)
#define TOLVARIC_WIDE 1
#endif

// sweep(p, t, w, h) of tree.h, on the wide tree where there is one.
int widesweep(const points& p, int w, int h);

#ifdef TOLVARIC_WIDE
// The wide tree alone, for the tests: cleared over positions 0..last (last <= maxn), then d
// added at position p and -d at e > p (none where e is 0), and the largest prefix sum.
void wideclear(int last);
void widechange(int p, int e, int d);
int widebest();
#endif
