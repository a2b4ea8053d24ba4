// One orientation's best count from bands in slab pairs, where a cost model says that this
// costs less than the sweep; the sweep everywhere else. Both give the same count.
//
// Slabs of width w + 1 from x[0]: every closed window of width w lies within one slab and the
// next, a pair. A window's points lie in the band of its lowest point: the pair's points with
// y from that point's y to h above it. The most points of a band within a width of w is a
// sliding window over the band's x values in order, and it is the count of a real window. So
// the best count is the largest such count over all bands, and a band of best points or fewer
// cannot raise it.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "coverage.h"

#ifdef TOLVARIC_SWEEP_ONLY
int searchpath = 2;  // make bench's reference build
#else
int searchpath = 0;
#endif

namespace {

// Scratch, allocated at the first search that needs it, so that the sweep alone needs none and
// a job that cannot have it falls back to the sweep.
int slabs;         // nonempty slabs
int* start;        // slab k holds the points start[k] to start[k + 1] - 1
uint32_t* id;      // slab k's number: (x - x[0]) / (w + 1)
int *ylo, *yhi;    // slab k's least and largest y
int* at;           // counting sorts: where each key's next point goes
int* of;           // the slab of point i
int* byy;          // the points in y order, ties in x order
int *order, *oy;   // each slab's points in y order, in the slab's own place, and their y
int* off;          // pair k's bands: lst[off[k]] to lst[off[k + 1] - 1]
int *lst, *lyv;    // the pairs' points in y order, and their y values
int* top;          // the bands' tops, by their bottoms' places in lst
int* run;          // a band's x values in order
uint64_t* bits;    // a band's members, by their place in the pair

// Scratch of at least `ints` ints, kept from one search to the next so that the second
// orientation, and the next job of a process, pay no page faults for it again; null when out
// of memory. It is not kept in static arrays: a larger image could not even be loaded under
// a tight limit on the address space.
int* scratch(int which, size_t ints) {
  static int* pool[2];
  static size_t had[2];
  if (had[which] < ints) {
    std::free(pool[which]);
    pool[which] = static_cast<int*>(std::malloc(ints * sizeof(int)));
    had[which] = pool[which] ? ints : 0;
  }
  return pool[which];
}

// Costs fitted on callgrind's counts: 46 instructions a level of a tree update, 44 a band
// member marked and read back, and 230 a point's share of the slabs, orders and pairs. The
// bands' two are weighed by 1.4, what their instructions cost in time over the tree's where
// the two paths cost about the same (mid-density jobs): their reads of scattered points miss
// the caches more.
const double perlevel = 46, permember = 44 * 1.4, perpoint = 230 * 1.4;

// The pair of slab k: one past its last point.
int pairend(int k) { return k + 1 < slabs && id[k + 1] == id[k] + 1 ? start[k + 2] : start[k + 1]; }

// The least that pair k's bands cost, each looked at: every point's band holds at least the
// points of its row of height h + 1 at or above it, so a row of c points costs c^2 / 2. Rows
// are counted where there are no more of them than points; else each band costs 1 at least.
double least(int k, int h) {
  int p = start[k], e = pairend(k), q = start[k + 1];
  double lo = std::min(ylo[k], q < e ? ylo[k + 1] : ylo[k]), hi = std::max(yhi[k], q < e ? yhi[k + 1] : yhi[k]);
  double m = e - p, per = 1 / ((double)h + 1), rows = (hi - lo) * per + 1;
  if (rows > m) return permember * m / 2;
  int r = (int)rows;
  std::fill(at, at + r + 1, 0);
  for (int i = p; i < e; i++) at[std::min(r, (int)((y[i] - lo) * per))]++;
  double sum = 0;
  for (int j = 0; j <= r; j++) sum += (double)at[j] * at[j];
  return permember * sum / 2;
}

// The most points of the band lst[t..u) within a width of w, from the pair that starts at p0:
// the members are marked by place and read back in x order.
int widest(int t, int u, int p0, int w) {
  int lo = maxn, hi = 0;
  for (int v = t; v < u; v++) {
    int b = lst[v] - p0;
    bits[b >> 6] |= 1ull << (b & 63);
    lo = std::min(lo, b >> 6), hi = std::max(hi, b >> 6);
  }
  int c = 0, first = 0, most = 0;
  for (int wd = lo; wd <= hi; wd++) {
    for (uint64_t m = bits[wd]; m; m &= m - 1) {
      run[c] = x[p0 + wd * 64 + __builtin_ctzll(m)];
      while ((long long)run[first] + w < run[c]) first++;
      most = std::max(most, ++c - first);
    }
    bits[wd] = 0;
  }
  return most;
}

// Pair k's points in y order into lst and lyv, then its bands' tops: for each bottom t that
// opens a band (the first of equal y values) top[t] is one past its last member, lst[t..top[t]);
// else top[t] = t. Returns the bottom of the largest band.
int bands(int k, int h) {
  int p = start[k], q = start[k + 1], pe = q, e = pairend(k), m = off[k];
  while (p < pe && q < e) {  // the two slabs merged, ties in x order
    bool left = oy[p] < oy[q] || (oy[p] == oy[q] && order[p] < order[q]);
    int v = left ? p++ : q++;
    lst[m] = order[v], lyv[m++] = oy[v];
  }
  for (; p < pe; p++) lst[m] = order[p], lyv[m++] = oy[p];
  for (; q < e; q++) lst[m] = order[q], lyv[m++] = oy[q];
  off[k + 1] = m;
  int big = off[k], most = 0;
  long long prev = LLONG_MIN;
  for (int t = off[k], u = t; t < m; t++) {
    if (lyv[t] == prev) {
      top[t] = t;
      continue;
    }
    prev = lyv[t];
    while (u < m && lyv[u] <= prev + h) u++;
    top[t] = u;
    if (u - t > most) most = u - t, big = t;
  }
  return big;
}

}  // namespace

int search(int w, int h, bool* fell) {
  *fell = searchpath == 2;
  if (*fell) return sweep(w, h);
  if (n == 0) return 0;
  bool chosen = searchpath == 0;
  // Distinct points: no window holds more than (w + 1)(h + 1), and best may stop there.
  long long full = ((long long)w + 1) * ((long long)h + 1);
  int best = 0;
  auto filled = [&] { return distinct && best == full; };
  if (chosen && distinct && full == 1) return *fell = true, sweep(w, h);  // it ends at its first step

  // Stage 1, from the slabs alone: the least that the bands can cost, every band looked at.
  int* first = scratch(0, 5 * (size_t)n + 8);
  if (!first) return *fell = true, sweep(w, h);
  start = first, id = reinterpret_cast<uint32_t*>(first + n + 2), ylo = first + 2 * n + 2, yhi = first + 3 * n + 2,
  at = first + 4 * n + 2;
  long long width = (long long)w + 1, next = LLONG_MIN;  // where the slab in hand ends
  slabs = 0;
  for (int i = 0; i < n; i++) {
    if (x[i] >= next) {
      long long s = ((long long)x[i] - x[0]) / width;
      id[slabs] = s, start[slabs] = i, ylo[slabs] = yhi[slabs] = y[i];
      next = x[0] + (s + 1) * width;
      slabs++;
    }
    ylo[slabs - 1] = std::min(ylo[slabs - 1], y[i]), yhi[slabs - 1] = std::max(yhi[slabs - 1], y[i]);
  }
  start[slabs] = n;
  int depth = 1;
  while ((1 << depth) < n + 6) depth++;
  double sweepcost = perlevel * depth * 2.0 * n, cost = perpoint * n;
  for (int k = 0; k < slabs && chosen && cost < sweepcost; k++) cost += least(k, h);
  if (chosen && cost >= sweepcost) return *fell = true, sweep(w, h);

  int* p = scratch(1, 12 * (size_t)n + 2 * (n / 64 + 2) + 4);
  if (!p) return *fell = true, sweep(w, h);
  of = p, byy = p + n, order = p + 2 * n, oy = p + 3 * n, run = p + 4 * n, lst = p + 5 * n, lyv = p + 7 * n,
  top = p + 9 * n, off = p + 11 * n, bits = reinterpret_cast<uint64_t*>(p + 12 * n + 2);
  std::fill(bits, bits + n / 64 + 2, 0);

  // Each slab's points in y order: counting sorts by y rank, then by slab, both stable.
  for (int k = 0; k < slabs; k++) std::fill(of + start[k], of + start[k + 1], k);
  std::fill(at, at + uniq + 2, 0);
  for (int i = 0; i < n; i++) at[ry[i] + 1]++;
  for (int r = 1; r <= uniq; r++) at[r] += at[r - 1];
  for (int i = 0; i < n; i++) byy[at[ry[i]]++] = i;
  std::copy(start, start + slabs, at);
  for (int v = 0; v < n; v++) {
    int i = byy[v], to = at[of[i]]++;
    order[to] = i, oy[to] = y[i];
  }

  // Each pair's largest band first, so that best is a real count early.
  off[0] = 0;
  for (int k = 0; k < slabs; k++) {
    int t = bands(k, h);
    if (top[t] - t > best && !filled()) best = std::max(best, widest(t, top[t], start[k], w));
  }
  if (filled()) return best;
  // Stage 2: the members of the bands that can still raise best, each band read whole.
  double members = 0;
  for (int t = 0; t < off[slabs]; t++)
    if (top[t] - t > best) members += top[t] - t;
  cost = permember * members;
  if (chosen && cost >= sweepcost) return *fell = true, sweep(w, h);
  for (int k = 0; k < slabs && !filled(); k++)
    for (int t = off[k]; t < off[k + 1]; t++)
      if (top[t] - t > best) best = std::max(best, widest(t, top[t], start[k], w));
  return best;
}
