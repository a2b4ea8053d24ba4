// The points sorted by x, then y, with their distinct y values numbered: stable LSD radix sorts
// of 64-bit keys, x's bits above y's, y's passes first.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "job.h"
#include "workspace.h"

namespace {

// Unsigned order of flip(v) is the signed order of v.
uint32_t flip(int v) { return (uint32_t)v ^ 0x80000000u; }
int unflip(uint32_t u) { return (int)(u ^ 0x80000000u); }

// Stable LSD radix sort of a[0..m) by the 32 bits of each key from bit sh up, in three passes
// of 11, 11 and 10 bits, through t[0..m). Returns whichever of a and t holds the result. Each
// pass moves the two halves of a side by side, each with places of its own (the first half's
// counted again at each pass), so that each chain of loads and stores of the places runs
// alongside the other, not after it: about 1.3 times as fast here.
uint64_t* radix(uint64_t* a, uint64_t* t, int m, int sh, workspace& ws) {
  const int size = 1 << 11;
  auto& cnt = ws.digits;
  int* half = ws.half;
  std::memset(cnt, 0, sizeof cnt);
  for (int i = 0; i < m; i++) {
    uint32_t v = (uint32_t)(a[i] >> sh);
    cnt[0][v & 2047]++;
    cnt[1][v >> 11 & 2047]++;
    cnt[2][v >> 22]++;
  }
  int h = m / 2;  // the halves: a[0..h) and a[h..m)
  for (int p = 0; p < 3; p++) {
    int s = sh + 11 * p;
    uint64_t mask = p < 2 ? 2047 : 1023;
    auto digit = [&](uint64_t v) { return v >> s & mask; };
    int *c = half, *e = cnt[p];  // the places of the first half and of the second
    if (e[digit(a[0])] == m) continue;  // one digit for all: the order stands
    std::memset(half, 0, sizeof ws.half);
    for (int i = 0; i < h; i++) c[digit(a[i])]++;
    for (int d = 0, sum = 0; d < size; d++) {
      int u = c[d], all = e[d];
      c[d] = sum;
      e[d] = sum + u;
      sum += all;
    }
    for (int i = 0; i < h; i++) {
      uint64_t u = a[i], v = a[h + i];
      t[c[digit(u)]++] = u;
      t[e[digit(v)]++] = v;
    }
    if (m > 2 * h) t[e[digit(a[m - 1])]++] = a[m - 1];
    std::swap(a, t);
  }
  return a;
}

}  // namespace

bool prepare(points& p, workspace& ws) {
  const int n = p.n;
  int *x = p.x, *y = p.y, *yy = p.yy, *ry = p.ry, uniq = 0;
  p.uniq = 0;
  p.distinct = true;
  p.byy = nullptr;
  if (n == 0) return true;
  // The bands' lists, y order and slab numbers take this room after the sort, in pages that it
  // has touched already.
  auto* keys = reinterpret_cast<uint64_t*>(roomfor(ws.room, 0, 4 * (size_t)n));
  if (!keys) return false;
  // Sorted by y first, each key's y is replaced by its number among the distinct values,
  // which keeps the order; sorting then by x gives the order of (x, y).
  for (int k = 0; k < n; k++) keys[k] = (uint64_t)flip(x[k]) << 32 | flip(y[k]);
  uint64_t* s = radix(keys, keys + n, n, 0, ws);
  for (int k = 0; k < n; k++) {
    int v = unflip((uint32_t)s[k]);
    if (uniq == 0 || yy[uniq - 1] != v) yy[uniq++] = v;
    s[k] = s[k] >> 32 << 32 | (uint32_t)uniq;
  }
  s = radix(s, s == keys ? keys + n : keys, n, 32, ws);
  for (int k = 0; k < n; k++) {
    x[k] = unflip((uint32_t)(s[k] >> 32));
    ry[k] = (int)(uint32_t)s[k];
    y[k] = yy[ry[k] - 1];
  }
  p.uniq = uniq;
  p.distinct = std::adjacent_find(s, s + n) == s + n;
  return true;
}
