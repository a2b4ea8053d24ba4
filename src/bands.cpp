// One orientation's best count from bands in slab pairs, with the gates of its two stages, where
// its cost rule may hand the orientation on to the cells' bounds or the sweep.
//
// Slabs of width w + 1 from x[0]: every closed window of width w lies within one slab and the
// next, a pair. A window's points lie in the band of its lowest point: the pair's points with
// y from that point's y to h above it. The most points of a band within a width of w is a
// sliding window over the band's x values in order, and it is the count of a real window. So
// the best count is the largest such count over all bands, and a band of best points or fewer
// cannot raise it.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "carver.h"
#include "costs.h"
#include "rooms.h"
#include "runners.h"
#include "wide.h"
#include "workspace.h"

namespace {

// A band that may raise best: lst[t..u), in the pair whose points start at p0.
struct band {
  int t, u, p0;
};

// One search's slabs, pairs and candidates, laid in the workspace's rooms by the first search
// that needs them (the lists, the y order and the slab numbers in the sort's), so that the
// sweep alone needs none and a job that cannot have them is swept.
struct slabwork {
  int slabs;       // nonempty slabs
  int* start;      // slab k holds the points start[k] to start[k + 1] - 1
  uint32_t* id;    // slab k's number: (x - x[0]) / (w + 1)
  int *ylo, *yhi;  // slab k's least and largest y
  int* at;         // stage 1's row counts
  int* of;         // the slab of point i, where the lists go later
  int* sl;         // the slab of byy[v]
  int* yorder;     // where byy goes
  int* back;       // the pair before slab k's own that also holds its points, or -1
  int* off;        // pair k's points: lst[off[k]] to lst[off[k + 1] - 1]
  int* cur;        // where pair k's next point goes: from the first half of the y order, and
                   // at cur[slabs + k] from the second
  int* lst;        // the pairs' points in y order, by place
  int* run;        // a band's x values in order
  uint64_t* bits;  // a band's members, by their place in the pair
  band* cand;
  int cands;
};

// Room 1: the slabs.
void slabroom(slabwork& sw, carver& c, int n) {
  sw.start = c.take<int>(n + 1), sw.id = c.take<uint32_t>(n), sw.ylo = c.take<int>(n), sw.yhi = c.take<int>(n);
  sw.at = c.take<int>(n);
}

// Room 0, where prepare's sort was: the pairs' lists, each point in at most two, and the y
// order, kept for the other orientation. The slab of each point is read before the lists are
// written, so it shares their room; the counting sort's counts go there too.
void listroom(slabwork& sw, carver& c, int n) {
  sw.lst = sw.of = c.take<int>(2 * (size_t)n), sw.yorder = c.take<int>(n), sw.sl = c.take<int>(n);
}

// Room 2: the pairs and the candidates, a band at most for each place in a pair.
void pairroom(slabwork& sw, carver& c, int n) {
  sw.bits = c.take<uint64_t>(n / 64 + 2), sw.back = c.take<int>(n), sw.cur = c.take<int>(2 * (size_t)n), sw.run = c.take<int>(n);
  sw.off = c.take<int>(n + 1), sw.cand = c.take<band>(2 * (size_t)n);
}

// A level of the sweep's tree climb, in instructions.
double perlevel() {
#ifdef TOLVARIC_WIDE
  return wideavx2() ? cost::perlevel8 : cost::perlevel4;
#else
  return cost::perlevelplain;
#endif
}

// Slab k + 1 follows slab k with no gap.
bool next(const slabwork& sw, int k) { return k + 1 < sw.slabs && sw.id[k + 1] == sw.id[k] + 1; }

// The pair of slab k: one past its last point.
int pairend(const slabwork& sw, int k) { return next(sw, k) ? sw.start[k + 2] : sw.start[k + 1]; }

// The slabs of width w + 1 from x[0] that hold points, with their y ranges.
void slabsof(slabwork& sw, const points& p, int w) {
  const int n = p.n, *x = p.x, *y = p.y;
  long long width = (long long)w + 1;
  int slabs = 0;
  for (int i = 0; i < n; slabs++) {
    long long s = ((long long)x[i] - x[0]) / width, end = x[0] + (s + 1) * width;
    int lo = y[i], hi = y[i], j = i;
    for (; j < n && x[j] < end; j++) lo = std::min(lo, y[j]), hi = std::max(hi, y[j]);
    sw.id[slabs] = s, sw.start[slabs] = i, sw.ylo[slabs] = lo, sw.yhi[slabs] = hi;
    i = j;
  }
  sw.start[slabs] = n;
  sw.slabs = slabs;
}

// The least that pair k's bands cost, each read whole: every point's band holds at least the
// points of its row, no taller than h + 1, at or above it, so a row of c points costs c^2 / 2.
// Rows are counted where there are no more of them than points; else each band costs 1 at least.
double least(slabwork& sw, const points& pt, int k, int h) {
  int p = sw.start[k], e = pairend(sw, k);
  int j = next(sw, k) ? k + 1 : k;  // the pair's last slab
  uint32_t lo = std::min(sw.ylo[k], sw.ylo[j]), hi = std::max(sw.yhi[k], sw.yhi[j]);
  // Row (d * mul) >> 32 of a point d above lo is 2^32 / mul <= h + 1 tall.
  uint64_t mul = ((1ull << 32) + h) / ((uint64_t)h + 1);
  uint64_t r = (hi - lo) * mul >> 32;  // the last row
  if (r >= (uint64_t)(e - p)) return cost::permember * (e - p) / 2;
  const int* y = pt.y;
  std::fill(sw.at, sw.at + r + 1, 0);
  for (int i = p; i < e; i++) sw.at[((uint32_t)y[i] - lo) * mul >> 32]++;
  double sum = 0;
  for (uint64_t j = 0; j <= r; j++) sum += (double)sw.at[j] * sw.at[j];
  return cost::permember * sum / 2;
}

// The points in y order, once for both orientations, into the room that the lists fill after.
void sortbyy(slabwork& sw, points& p) { ysorted(p, p.byy = sw.yorder, sw.lst); }

// Each pair's points in y order: the points in y order, each to its slab's pair and to the
// pair of the slab before, if that one reaches it. The two halves of the y order go side by
// side, each with places of its own, as in prepare's sort.
void pairlists(slabwork& sw, const points& p) {
  const int n = p.n, *byy = p.byy;
  sw.off[0] = 0;
  for (int k = 0; k < sw.slabs; k++) {
    std::fill(sw.of + sw.start[k], sw.of + sw.start[k + 1], k);
    sw.back[k] = k > 0 && next(sw, k - 1) ? k - 1 : -1;
    sw.cur[sw.slabs + k] = 0;
    sw.off[k + 1] = sw.off[k] + pairend(sw, k) - sw.start[k];
  }
  // Apart from the scatter, the loads of of are not held up behind its stores: twice as fast.
  int *sl = sw.sl, *lst = sw.lst, *cur = sw.cur, *second = cur + sw.slabs;
  const int *of = sw.of, *back = sw.back;
  for (int v = 0; v < n; v++) sl[v] = of[byy[v]];
  int half = n / 2;
  auto to = [=](int* c, int v) {
    int i = byy[v], k = sl[v], j = back[k];
    lst[c[k]++] = i;
    if (j >= 0) lst[c[j]++] = i;
  };
  for (int v = 0; v < half; v++) {
    int k = sl[v], j = back[k];
    second[k]++;
    if (j >= 0) second[j]++;
  }
  for (int k = 0; k < sw.slabs; k++) cur[k] = sw.off[k], second[k] += sw.off[k];
  for (int v = 0; v < half; v++) to(cur, v), to(second, half + v);
  if (n > 2 * half) to(second, n - 1);
}

// The most points of band c within a width of w: its members are marked by place in the pair
// and read back in x order.
int widest(slabwork& sw, const points& p, band c, int w) {
  const int *x = p.x, *lst = sw.lst;
  int* run = sw.run;
  uint64_t* bits = sw.bits;
  int lo = maxn, hi = 0;
  for (int v = c.t; v < c.u; v++) {
    int b = lst[v] - c.p0;
    bits[b >> 6] |= 1ull << (b & 63);
    lo = std::min(lo, b >> 6), hi = std::max(hi, b >> 6);
  }
  // The best so far grows by one where the values from most places back to this one fit.
  int k = 0, most = 0;
  for (int wd = lo; wd <= hi; wd++) {
    for (uint64_t m = bits[wd]; m; m &= m - 1, k++) {
      run[k] = x[c.p0 + wd * 64 + __builtin_ctzll(m)];
      most += (long long)run[k - most] + w >= run[k];
    }
    bits[wd] = 0;
  }
  return most;
}

// Pair k's bands of more than best points, from its points in y order, each opened by the
// first of equal y values, become candidates: a band holds more than best points where the
// point best places above its bottom still lies within h of it. Returns the largest, or -1.
int bands(slabwork& sw, const points& p, int k, int h, int best) {
  const int *y = p.y, *lst = sw.lst, p0 = sw.start[k];
  band* cand = sw.cand;
  int e = sw.off[k + 1], big = -1, cands = sw.cands;
  long long prev = LLONG_MIN;
  for (int t = sw.off[k]; t + best < e; t++) {
    long long b = y[lst[t]], lim = b + h;
    bool tie = b == prev;
    prev = b;
    if (tie | (y[lst[t + best]] > lim)) continue;  // one branch, seldom not taken
    int u = t + best + 1;
    while (u < e && y[lst[u]] <= lim) u++;
    if (big < 0 || u - t > cand[big].u - cand[big].t) big = cands;
    cand[cands++] = {t, u, p0};
  }
  sw.cands = cands;
  return big;
}

}  // namespace

ending countbands(points& p, workspace& ws, int w, int h, bool costs, int* known) {
  const int n = p.n;
  if (n == 0) return counted;
  // Distinct points: no window holds more than (w + 1)(h + 1), and best may stop there.
  long long full = ((long long)w + 1) * ((long long)h + 1);
  int best = *known;
  auto filled = [&] { return p.distinct && best >= full; };
  if (filled()) return counted;
  if (costs && p.distinct && full == 1) return handed;  // the sweep ends at its first step

  // Stage 1, from the slabs alone: the least that the bands cost with every band read whole.
  // In instructions, not weighed: pruning seldom lets every band be read.
  slabwork sw;
  if (!carve(ws.room, 1, n, [&sw](carver& c, int m) { slabroom(sw, c, m); })) return handed;
  slabsof(sw, p, w);
  int depth = 1;
  while ((1 << depth) < n + 6) depth++;
  double sweepcost = perlevel() * depth * 2.0 * n, bar = cost::firstlevel * depth * 2.0 * n, spent = cost::perpoint * n;
  for (int k = 0; k < sw.slabs && costs && spent < bar; k++) spent += least(sw, p, k, h);
  if (costs && spent >= bar) return handed;

  auto pairs = [&sw](carver& c, int m) { pairroom(sw, c, m); };
  auto lists = [&sw](carver& c, int m) { listroom(sw, c, m); };
  if (!carve(ws.room, 2, n, pairs) || !carve(ws.room, 0, n, lists)) return handed;
  std::fill(sw.bits, sw.bits + n / 64 + 2, 0);
  if (p.byy != sw.yorder) sortbyy(sw, p);  // none yet, or its room moved
  pairlists(sw, p);

  // Each pair's bands, and its largest band read at once, so that best is a real count early.
  sw.cands = 0;
  for (int k = 0; k < sw.slabs && !filled(); k++) {
    int j = bands(sw, p, k, h, best);
    if (j >= 0) best = std::max(best, widest(sw, p, sw.cand[j], w)), sw.cand[j].u = sw.cand[j].t;  // read once
  }
  if (filled()) return *known = best, counted;
  // Stage 2: the members of the candidates that can still raise best, each read whole.
  double members = 0;
  for (int j = 0; j < sw.cands; j++)
    if (sw.cand[j].u - sw.cand[j].t > best) members += sw.cand[j].u - sw.cand[j].t;
  double price = cost::slower * cost::permember * members;
  if (costs && price >= sweepcost) return handed;
  if (costs && price > cost::prunedprice * n && mayprune(p, w, h)) return *known = best, handed;
  for (int j = 0; j < sw.cands && !filled(); j++)
    if (sw.cand[j].u - sw.cand[j].t > best) best = std::max(best, widest(sw, p, sw.cand[j], w));
  return *known = best, counted;
}
