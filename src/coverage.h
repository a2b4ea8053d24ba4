// Coverage search: a max segment tree with range adds over tree positions 0..n+5, and the
// window sweep over it that finds the best count of one orientation of the rectangle.
#pragma once

#include <algorithm>
#include <cstddef>

const int maxn = 102400;   // capacity of the point arrays
// Tree entries: every node of a tree over up to maxn + 6 positions, plus one cache line so
// that mx[k] and cr[k] differ in their low address bits (else loads wait on unrelated stores).
const int maxt = (1 << 18) + 16;

extern int n;                           // point count
extern int x[maxn], y[maxn];            // the points, sorted by x, then by y
extern int yy[maxn], uniq;              // the distinct y values, ascending
extern int ry[maxn];                    // ry[i] = ypos(y[i]): point i's own tree position
extern bool distinct;                   // no point repeats, so a window holds at most (w+1)(h+1)
extern int* byy;                        // the points' places in y order, ties in x order: null
                                        // from prepare on, until a search needs it
extern int mx[maxt], cr[maxt];          // largest count below a node; amount held at the node

// Zeroes every entry that a tree over positions 0..n+5 can use.
void clear();

// Adds d to every position l..r within node k, whose range is lo..hi: the amount goes to the
// nodes that cover the range whole, and the maxima above them are refreshed, up to node k.
// Needs lo <= l <= r <= hi. Callers start at the root: change(l, r, 1, 0, n + 5, d).
void change(int l, int r, int k, int lo, int hi, int d);

// Number of entries of yy[0..uniq) that are <= v.
int ypos(long long v);

// The last position of each point position's range of top edges: tops(h)[p - 1] is
// ypos(yy[p - 1] + h), by one pass up the distinct y values. The array is kept until the next
// call.
const int* tops(int h);

// The windows of one sweep in order, over the prepared points and a tree that the caller has
// cleared: put(i, +1) adds point i, put(i, -1) removes it, and root() is the best count of the
// points held. The first window has its left edge at x[0], then the left edge steps over the
// distinct x values. After each window enough(best, first) may end the walk. Returns the best
// root count read; *at is the left edge of the last window read, whose points the tree holds.
template <class Put, class Root, class Enough>
int windows(int w, Put put, Root root, Enough enough, int* at) {
  int left = 0, right = 0;
  while (right < n && x[right] <= (long long)x[0] + w) put(right++, 1);
  int best = root();
  bool done = enough(best, true);
  while (!done && right < n) {
    int c = x[left];
    do put(left++, -1);
    while (left < n && x[left] == c);
    while (right < n && x[right] <= (long long)x[left] + w) put(right++, 1);
    best = std::max(best, root());
    done = enough(best, false);
  }
  *at = left;
  return best;
}

// Largest number of points that one closed w-by-h rectangle, w along x, covers.
// Needs w >= 0 and h >= 0 and the arrays above prepared; changes only the tree.
int sweep(int w, int h);

// sweep(w, h) by point updates on a wide tree of prefix sums, in SSE2: about half the
// instructions. Builds without SSE2, or with TOLVARIC_PLAIN_TREE, run sweep itself.
#if defined(__SSE2__) && !defined(TOLVARIC_PLAIN_TREE)
#define TOLVARIC_WIDE 1
#endif
int widesweep(int w, int h);

#ifdef TOLVARIC_WIDE
// The wide tree alone, for the tests: cleared over positions 0..last (last <= maxn), then d
// added at position p and -d at e > p (none where e is 0), and the largest prefix sum.
void wideclear(int last);
void widechange(int p, int e, int d);
int widebest();
#endif

// One placement that reaches sweep(w, h): sets (*x0, *y0) to the lower-left corner of a closed
// w-by-h rectangle, w along x, that covers that many points, and returns the count. With no
// points it returns 0 and the corner (0, 0). Costs two sweeps.
int place(int w, int h, long long* x0, long long* y0);

// Room for at least `ints` ints, kept from one call to the next, so that a second call pays no
// page faults; null when out of memory. Each `which` from 0 to 2 is a room of its own; 0 holds
// prepare's sort, then the bands' lists, y order and slab numbers. Taken with malloc, not held
// in static arrays: a larger image could not even be loaded under a tight limit on the address
// space.
int* scratch(int which, size_t ints);

// Gives room `which` back. The sweep's tree then takes pages that the kernel has at hand.
void drop(int which);

// For the tests only: 0 lets the cost model choose how search finds a count, 1 forces the
// bands, 2 the sweep.
extern int searchpath;

// The larger of known and sweep(w, h), from bands in slab pairs where a cost model says that
// they cost less: a band of known points or fewer is never read. *fell says that the sweep
// was taken. Needs what sweep needs.
int search(int w, int h, int known, bool* fell);
