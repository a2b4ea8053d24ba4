// The coverage tree keeps range adds at the nodes that cover them whole, so mx[1] is the
// largest count at once; the sweep slides a closed window over the columns of points.
#include "coverage.h"

#include <algorithm>
#include <cassert>
#include <cstring>

int n;
int x[maxn], y[maxn];
int yy[maxn], uniq;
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

void change(int l, int r, int k, int lo, int hi, int d) {
  assert(lo <= l && l <= r && r <= hi && k < maxt);
  if (l == lo && r == hi) {
    cr[k] += d;
    mx[k] += d;
    return;
  }
  int mid = (lo + hi) / 2;
  if (r <= mid) {
    change(l, r, 2 * k, lo, mid, d);
  } else if (l > mid) {
    change(l, r, 2 * k + 1, mid + 1, hi, d);
  } else {
    change(l, mid, 2 * k, lo, mid, d);
    change(mid + 1, r, 2 * k + 1, mid + 1, hi, d);
  }
  mx[k] = std::max(mx[2 * k], mx[2 * k + 1]) + cr[k];
}

int ypos(long long v) {
  int p = std::lower_bound(yy, yy + uniq, v) - yy;
  return p < uniq && yy[p] == v ? p + 1 : p;
}

// Point i covers the top edges from its own y up to y + h.
static void put(int i, int h, int d) {
  change(ypos(y[i]), ypos((long long)y[i] + h), 1, 0, n + 5, d);
}

int sweep(int w, int h) {
  assert(w >= 0 && h >= 0);
  clear();
  int left = 0, right = 0;
  while (right < n && x[right] <= (long long)x[0] + w) put(right++, h, 1);
  int best = mx[1];
  long long full = ((long long)w + 1) * ((long long)h + 1);
  while (right < n) {
    int c = x[left];
    do put(left++, h, -1);
    while (left < n && x[left] == c);
    while (right < n && x[right] <= (long long)x[left] + w) put(right++, h, 1);
    best = std::max(best, mx[1]);
    if (distinct && best == full) break;
  }
  return best;
}
