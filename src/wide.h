// The sweep by point updates on a wide tree of prefix sums, in SSE2 or AVX2: about half the
// plain tree's instructions, on a tree that the caller owns.
#pragma once

#include "points.h"
#include "tree.h"

// Builds without SSE2, or with TOLVARIC_PLAIN_TREE, have no wide tree: widesweep runs the plain
// tree's sweep.
#if defined(__SSE2__) && !defined(TOLVARIC_PLAIN_TREE)
#define TOLVARIC_WIDE 1
#endif

#ifdef TOLVARIC_WIDE

// The leaves of 32 positions that cover every position, and the 16-way nodes above them.
const int wideleaves = (maxn + 1 + 31) / 32, widenodes1 = (wideleaves + 15) / 16, widenodes2 = (widenodes1 + 15) / 16;
static_assert(widenodes2 <= 16, "three levels of nodes cover every position");

// The wide tree, its bests, the lazy sweep's waiting work and each point's range of top edges:
// about 1.4 MB, each part that a sweep reads cleared or written by it first, so that the tree
// needs no initial state. Each level holds all the children that the root's 16 lanes can reach,
// so that a node rebuilt by the lazy sweep reads its 16 children within bounds.
struct widetree {
  alignas(32) float leaf[16 * 16 * 16][32], lvl1[16 * 16][16], lvl2[16][16], root[16];
  alignas(32) float leafbest[16 * 16 * 16], best1[16 * 16], best2[16], rootbest;
  int used0, used1, used2;  // the leaves and nodes of each level that wideclear cleared
  // The leaves whose lanes moved since their best was taken, and the nodes above them, each
  // listed once.
  bool leafwaits[wideleaves], waits1[widenodes1], waits2[widenodes2];
  int waitleaf[wideleaves], wait1[widenodes1], wait2[widenodes2], nleaf, n1, n2;
  int top[maxn];   // tops(): the last position of each position's top edges
  int past[maxn];  // the position past each point's last top edge, in x order, or 0 at the end
};

#else

struct widetree {
  tree plain;
};

#endif

// The wide tree's vectors: AVX2's where the CPU has it, else SSE2's; or either one, forced by
// the tests. A forced AVX2 needs wideavx2().
enum isa { anyisa, sse2isa, avx2isa };

// The larger of known and sweep(p, t, w, h) of tree.h, on the wide tree where there is one:
// lazily, reading the root only where it could beat the best so far, or eagerly at every window.
// Changes only wt.
int widesweep(const points& p, widetree& wt, int w, int h, isa use = anyisa, int known = 0, bool lazy = true);

#ifdef TOLVARIC_WIDE
// Whether this CPU runs the AVX2 tree.
bool wideavx2();

// The wide tree alone, for the tests: cleared over positions 0..last (last <= maxn), then d
// added at position p and -d at e > p (none where e is 0), and the largest prefix sum.
void wideclear(widetree& wt, int last);
void widechange(widetree& wt, int p, int e, int d, isa use = anyisa);
int widebest(const widetree& wt);
#endif
