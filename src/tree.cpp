// The coverage tree keeps range adds at the nodes that cover them whole, and every node's
// maximum includes what it holds, so mx[1] is the largest count at once. The sweep slides a
// closed window over the columns of points.
#include "tree.h"

#include <algorithm>
#include <cassert>
#include <cstring>


void clear(tree& t, int n) {
  // A tree over P positions uses no index of 2 * 2^ceil(log2 P) or more.
  int s = 1;
  while (s < n + 6) s <<= 1;
  assert(2 * s <= maxt);
  std::memset(t.mx, 0, 2 * s * sizeof t.mx[0]);
  std::memset(t.cr, 0, 2 * s * sizeof t.cr[0]);
}

// An update descends from node k while its range lies in one child, then, past the node
// where it splits, along two boundaries: the left part runs to the end of its node (suffix),
// the right part from the start of its node (prefix), and each step there covers the sibling
// whole or not at all. The way back up refreshes the maxima through the heap parents k / 2.
// For random ranges each step down is a coin toss, so the steps are written to become
// conditional moves: a mispredicted branch would also stall the loads under way. (The build
// turns off GCC's jump threading for this file, which would make branches of them again.)

// Recomputes the maxima of the ancestors of node k, from its parent up to node top. The
// maximum climbs in a register, so each level waits on no store of the level below.
static void up(int* mx, const int* cr, unsigned k, unsigned top) {
  for (int v = mx[k]; k > top; k >>= 1) mx[k >> 1] = v = std::max(v, mx[k ^ 1]) + cr[k >> 1];
}

// Both boundaries at once, so that the loads of the two paths are under way together; k and
// k + 1 are the children of the node where l..r splits, and the maxima are refreshed as far
// up as node top.
static void split(int* mx, int* cr, int l, int r, unsigned k, int lo, int mid, int hi, int d, unsigned top) {
  unsigned a = k, b = k + 1;
  int alo = lo, ahi = mid, blo = mid + 1, bhi = hi;
  auto left = [&] {
    int m = (alo + ahi) >> 1;
    int go = l > m;  // 1: the range lies in the right child alone; 0: it covers that child
    int e = go ? 0 : d;
    cr[2 * a + 1] += e;
    mx[2 * a + 1] += e;
    a = 2 * a + go;
    alo = go ? m + 1 : alo;
    ahi = go ? ahi : m;
  };
  auto right = [&] {
    int m = (blo + bhi) >> 1;
    int go = r > m;  // 1: the range covers the left child; 0: it lies in it alone
    int e = go ? d : 0;
    cr[2 * b] += e;
    mx[2 * b] += e;
    b = 2 * b + go;
    blo = go ? m + 1 : blo;
    bhi = go ? bhi : m;
  };
  while (l != alo && r != bhi) left(), right();
  while (l != alo) left();
  while (r != bhi) right();
  cr[a] += d;
  mx[a] += d;
  up(mx, cr, a, k);
  cr[b] += d;
  mx[b] += d;
  up(mx, cr, b, top);
}

void change(tree& t, int l, int r, int k, int lo, int hi, int d) {
  assert(lo <= l && l <= r && r <= hi && k < maxt);
  int *mx = t.mx, *cr = t.cr;
  unsigned top = k;
  while (l != lo || r != hi) {
    int mid = (lo + hi) >> 1;
    if (l <= mid && mid < r) {
      split(mx, cr, l, r, 2 * k, lo, mid, hi, d, top);
      return;
    }
    int go = l > mid;  // the whole range lies in the right child
    k = 2 * k + go;
    lo = go ? mid + 1 : lo;
    hi = go ? hi : mid;
  }
  cr[k] += d;
  mx[k] += d;
  up(mx, cr, k, top);
}

int ypos(const points& p, long long v) {
  const int *yy = p.yy, uniq = p.uniq;
  int k = std::lower_bound(yy, yy + uniq, v) - yy;
  return k < uniq && yy[k] == v ? k + 1 : k;
}

void tops(const points& p, int h, int* top) {
  const int *yy = p.yy, uniq = p.uniq;
  for (int k = 0, q = 0; k < uniq; k++) {
    while (q < uniq && yy[q] <= (long long)yy[k] + h) q++;
    top[k] = q;
  }
}

// The windows of one sweep on this tree: cleared, then filled and read by windows().
template <class F>
static int walk(const points& p, tree& t, int w, int h, F enough, int* at) {
  assert(w >= 0 && h >= 0);
  clear(t, p.n);
  tops(p, h, t.top);
  const int *top = t.top, *ry = p.ry, last = p.n + 5;
  auto put = [&t, top, ry, last](int i, int d) { change(t, ry[i], top[ry[i] - 1], 1, 0, last, d); };
  return windows(p, w, put, [&t] { return t.mx[1]; }, enough, at);
}

int sweep(const points& p, tree& t, int w, int h) {
  // Distinct points: no window holds more than (w + 1)(h + 1). Tested from the first step on.
  long long full = ((long long)w + 1) * ((long long)h + 1);
  int at;
  bool distinct = p.distinct;
  return walk(p, t, w, h, [&](int best, bool first) { return !first && distinct && best == full; }, &at);
}

int place(const points& p, tree& t, int w, int h, long long* x0, long long* y0) {
  *x0 = *y0 = 0;
  int best = sweep(p, t, w, h);
  if (best == 0) return 0;
  int at;
  walk(p, t, w, h, [&](int b, bool) { return b == best; }, &at);  // the first window that reaches it
  // Down to the first position with the root's count: the maximum of a node less what it holds
  // is the maximum of its larger child.
  const int *mx = t.mx, *cr = t.cr;
  int k = 1, lo = 0, hi = p.n + 5;
  while (lo < hi) {
    int mid = (lo + hi) >> 1;
    if (mx[2 * k] == mx[k] - cr[k]) {
      k = 2 * k;
      hi = mid;
    } else {
      k = 2 * k + 1;
      lo = mid + 1;
    }
  }
  *x0 = p.x[at];
  *y0 = (long long)p.yy[lo - 1] - h;  // position lo stands for the top edge yy[lo - 1]
  return best;
}
