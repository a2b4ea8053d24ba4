// The plain coverage search: a max segment tree with range adds over tree positions 0..n+5,
// the window sweep over it that finds the best count of one orientation of the rectangle, and
// one placement that reaches that count.
#pragma once

#include <algorithm>

#include "points.h"

// Tree entries: every node of a tree over up to maxn + 6 positions, plus one cache line so
// that mx[k] and cr[k] differ in their low address bits (else loads wait on unrelated stores).
const int maxt = (1 << 18) + 16;

struct tree {
  int mx[maxt];   // largest count below a node
  int cr[maxt];   // amount held at the node
  int top[maxn];  // tops() of the sweep
};

// Zeroes every entry that a tree over positions 0..n+5 can use.
void clear(tree& t, int n);

// Adds d to every position l..r within node k, whose range is lo..hi: the amount goes to the
// nodes that cover the range whole, and the maxima above them are refreshed, up to node k.
// Needs lo <= l <= r <= hi. Callers start at the root: change(t, l, r, 1, 0, n + 5, d).
void change(tree& t, int l, int r, int k, int lo, int hi, int d);

// Number of entries of p.yy[0..p.uniq) that are <= v.
int ypos(const points& p, long long v);

// The last position of each point position's range of top edges into top[0..p.uniq): top[q - 1]
// is ypos(p, yy[q - 1] + h), by one pass up the distinct y values.
void tops(const points& p, int h, int* top);

// The windows of one sweep in order, over the prepared points and a tree that the caller has
// cleared: put(i, +1) adds point i, put(i, -1) removes it, and root() is the best count of the
// points held. The first window has its left edge at x[0], then the left edge steps over the
// distinct x values. After each window enough(best, first) may end the walk. Returns the best
// root count read; *at is the left edge of the last window read, whose points the tree holds.
template <class Put, class Root, class Enough>
int windows(const points& p, int w, Put put, Root root, Enough enough, int* at) {
  const int n = p.n, *x = p.x;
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
// Needs w >= 0 and h >= 0 and p prepared; changes only t.
int sweep(const points& p, tree& t, int w, int h);

// One placement that reaches sweep(p, t, w, h): sets (*x0, *y0) to the lower-left corner of a
// closed w-by-h rectangle, w along x, that covers that many points, and returns the count. With
// no points it returns 0 and the corner (0, 0). Costs two sweeps.
int place(const points& p, tree& t, int w, int h, long long* x0, long long* y0);
