// The coverage tree keeps range adds at the nodes that cover them whole, so mx[1] is the
// largest count at once; the sweep slides a closed window over the columns of points.
#include "coverage.h"

#include <algorithm>
#include <cassert>
#include <cstring>

int n;
int x[maxn], y[maxn];
int yy[maxn], uniq;
int ry[maxn];
bool distinct;
int mx[maxt], cr[maxt];

void clear() {
  // A tree over P positions uses no index of 2 * 2^ceil(log2 P) or more.
  int s = 1;
  while (s < n + 6) s <<= 1;
  assert(2 * s <= maxt);
  std::memset(mx, 0, 2 * s * sizeof mx[0]);
  std::memset(cr, 0, 2 * s * sizeof cr[0]);
}

// The two boundaries of a range that splits at a node: the left part runs to the end of its
// node (suffix), the right part from the start of its node (prefix). Each step down covers
// the sibling whole or not at all, so it chooses by arithmetic rather than by branching; the
// way back up refreshes the maxima through the heap parents k / 2, as far as node top.
// The way down is a coin toss for random ranges: ask for conditional moves, not branches.
static inline bool unpredictable(bool c) { return __builtin_expect_with_probability(c, 1, 0.5); }

static void up(int k, int top) {
  for (k >>= 1; k >= top; k >>= 1) mx[k] = std::max(mx[2 * k], mx[2 * k + 1]) + cr[k];
}

static void suffix(int l, int k, int lo, int hi, int d) {
  int top = k;
  while (l != lo) {
    int mid = (lo + hi) >> 1;
    int go = unpredictable(l > mid);  // 1: the range lies in the right child alone; 0: it covers that child
    int e = go ? 0 : d;
    cr[2 * k + 1] += e;
    mx[2 * k + 1] += e;
    k = 2 * k + go;
    lo = go ? mid + 1 : lo;
    hi = go ? hi : mid;
  }
  cr[k] += d;
  mx[k] += d;
  up(k, top);
}

static void prefix(int r, int k, int lo, int hi, int d) {
  int top = k;
  while (r != hi) {
    int mid = (lo + hi) >> 1;
    int go = unpredictable(r > mid);  // 1: the range covers the left child; 0: it lies in it alone
    int e = go ? d : 0;
    cr[2 * k] += e;
    mx[2 * k] += e;
    k = 2 * k + go;
    lo = go ? mid + 1 : lo;
    hi = go ? hi : mid;
  }
  cr[k] += d;
  mx[k] += d;
  up(k, top);
}

void change(int l, int r, int k, int lo, int hi, int d) {
  assert(lo <= l && l <= r && r <= hi && k < maxt);
  if (l == lo && r == hi) {
    cr[k] += d;
    mx[k] += d;
    return;
  }
  int mid = (lo + hi) / 2;
  if (l <= mid && mid < r) {
    suffix(l, 2 * k, lo, mid, d);
    prefix(r, 2 * k + 1, mid + 1, hi, d);
  } else {
    int go = l > mid;
    change(l, r, 2 * k + go, go ? mid + 1 : lo, go ? hi : mid, d);
  }
  mx[k] = std::max(mx[2 * k], mx[2 * k + 1]) + cr[k];
}

int ypos(long long v) {
  int p = std::lower_bound(yy, yy + uniq, v) - yy;
  return p < uniq && yy[p] == v ? p + 1 : p;
}

// top[p - 1]: the last position that a point at position p covers, ypos(yy[p - 1] + h).
static int top[maxn];

int sweep(int w, int h) {
  assert(w >= 0 && h >= 0);
  clear();
  for (int p = 0, q = 0; p < uniq; p++) {
    while (q < uniq && yy[q] <= (long long)yy[p] + h) q++;
    top[p] = q;
  }
  auto put = [](int i, int d) { change(ry[i], top[ry[i] - 1], 1, 0, n + 5, d); };
  int left = 0, right = 0;
  while (right < n && x[right] <= (long long)x[0] + w) put(right++, 1);
  int best = mx[1];
  long long full = ((long long)w + 1) * ((long long)h + 1);
  while (right < n) {
    int c = x[left];
    do put(left++, -1);
    while (left < n && x[left] == c);
    while (right < n && x[right] <= (long long)x[left] + w) put(right++, 1);
    best = std::max(best, mx[1]);
    if (distinct && best == full) break;
  }
  return best;
}
