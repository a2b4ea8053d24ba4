// The wide tree: the sweep's count with point updates. A point's range of top edges l..r is +1
// at l and -1 at r + 1 of a difference array, so a position's count is a prefix sum and the best
// count is the largest prefix sum. A tree of 16-way nodes over leaves of 32 positions keeps it at
// its root: a leaf's lane j holds the prefix sum within the leaf up to j, a node's lane k the sum
// of its children before k plus child k's best, and each holds its best, the largest lane. The
// lanes are floats, exact below 2^24, so that SSE2's maxps takes a best in a few steps. Where the
// CPU has AVX2 the same tree is worked in vectors of 8 lanes, chosen once, at the start. The
// sweep is lazy: where the root cannot beat the best so far, events wait in the leaves and the
// nodes above are rebuilt once for the batch.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "costs.h"
#include "tree.h"
#include "wide.h"

#ifdef TOLVARIC_WIDE

namespace {

// Masks of lanes: from[j] the lanes j and up, of a leaf or a node; at[c] lane c alone.
struct masks {
  alignas(32) uint32_t from[33][32], at[16][16];
  masks() {
    for (int j = 0; j <= 32; j++)
      for (int k = 0; k < 32; k++) from[j][k] = k >= j ? ~0u : 0;
    for (int c = 0; c < 16; c++)
      for (int k = 0; k < 16; k++) at[c][k] = k == c ? ~0u : 0;
  }
} const mask;

// Whether this CPU runs AVX2.
bool cpuavx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

// The tree's vectors, as GCC's and clang's vector extensions give them, so that one code
// serves both widths: a function built for AVX2 that inlines it works in 8 lanes, any other
// in SSE2's 4. No intrinsic appears, as those would need the target of the code they stand
// in, which neither compiler gives a template.
// Each is inlined into its width's one function, so no vector passes through a call: the
// warning that 8 lanes pass otherwise without AVX does not apply. GCC gives it at the end of
// the unit, where it instantiates templates, so it stays off from here on.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef float f4 __attribute__((vector_size(16)));
typedef float f8 __attribute__((vector_size(32)));
typedef uint32_t m4 __attribute__((vector_size(16)));
typedef uint32_t m8 __attribute__((vector_size(32)));
template <class V> struct lanes;
#define inlined inline __attribute__((always_inline))

// d in every lane: 4 at once for SSE2; 8 lane by lane, which GCC makes one broadcast in AVX2's
// function, where a list of 8 is cut in halves before it is inlined there.
template <> struct lanes<f4> {
  typedef m4 bits;
  static const int n = 4;
  static inlined f4 splat(float d) { return f4{d, d, d, d}; }
};
template <> struct lanes<f8> {
  typedef m8 bits;
  static const int n = 8;
  static inlined f8 splat(float d) {
    f8 v;
    for (int i = 0; i < 8; i++) v[i] = d;
    return v;
  }
};

template <class V>
inlined V load(const float* v) {
  return *reinterpret_cast<const V*>(v);
}
template <class V>
inlined void store(float* v, const V& x) {
  *reinterpret_cast<V*>(v) = x;
}
// A row of a mask, as lanes.
template <class V>
inlined V row(const uint32_t* m) {
  return (V)*reinterpret_cast<const typename lanes<V>::bits*>(m);
}
template <class V>
inlined V both(const V& a, const V& b) {
  typedef typename lanes<V>::bits B;
  return (V)((B)a & (B)b);
}
// The lanes of b that a leaves out.
template <class V>
inlined V outside(const V& a, const V& b) {
  typedef typename lanes<V>::bits B;
  return (V)(~(B)a & (B)b);
}
template <class V>
inlined V splat(float d) {
  return lanes<V>::splat(d);
}
template <class V>
inlined V most(const V& a, const V& b) {
  return a > b ? a : b;  // maxps
}

// The largest lane of k vectors, taken pairwise.
template <int k, class V>
inlined V fold(const V* s) {
  if constexpr (k == 1)
    return s[0];
  else
    return most(fold<k / 2>(s), fold<k / 2>(s + k / 2));
}
inlined float top(f4 m) {
  m = most(m, __builtin_shufflevector(m, m, 2, 3, 0, 1));
  m = most(m, __builtin_shufflevector(m, m, 1, 0, 3, 2));
  return m[0];
}
inlined float top(const f8& m) { return top(most(__builtin_shufflevector(m, m, 0, 1, 2, 3), __builtin_shufflevector(m, m, 4, 5, 6, 7))); }

// Adds d to leaf L's lanes from j on, and with e > 0 takes it off again from e on; returns how
// much its best moved. Unrolled by pragma: GCC at -O2 keeps such loops.
template <class V, bool ends>
inlined float addleaf(widetree& wt, int L, int j, int e, float d) {
  const int n = lanes<V>::n, k = 32 / n;
  V dv = splat<V>(d);
  float* v = wt.leaf[L];
  V s[k];
#pragma GCC unroll 8
  for (int q = 0; q < k; q++) {
    V add = row<V>(mask.from[j] + n * q);
    if (ends) add = outside(row<V>(mask.from[e] + n * q), add);
    s[q] = load<V>(v + n * q) + both(add, dv);
  }
#pragma GCC unroll 8
  for (int q = 0; q < k; q++) store(v + n * q, s[q]);
  float b = top(fold<k>(s)), moved = b - wt.leafbest[L];
  wt.leafbest[L] = b;
  return moved;
}

// Node v with best *best: child c's best moved by db; with sums, the lanes after c move by ds;
// with a second child c2 > c, its best moves by db2 and the lanes after c up to c2 by ds.
enum { bestonly, withsums, twochildren };
template <class V, int kind>
inlined float addnode(float* v, float* best, int c, float db, float ds, int c2 = 0, float db2 = 0) {
  const int n = lanes<V>::n, k = 16 / n;
  V b = splat<V>(db), s = splat<V>(ds), b2 = splat<V>(db2), r[k];
#pragma GCC unroll 4
  for (int q = 0; q < k; q++) {
    V add = both(row<V>(mask.at[c] + n * q), b);
    if (kind == withsums) add = add + both(row<V>(mask.from[c + 1] + n * q), s);
    if (kind == twochildren) {
      V between = outside(row<V>(mask.from[c2 + 1] + n * q), row<V>(mask.from[c + 1] + n * q));
      add = add + both(row<V>(mask.at[c2] + n * q), b2) + both(between, s);
    }
    r[q] = load<V>(v + n * q) + add;
  }
#pragma GCC unroll 4
  for (int q = 0; q < k; q++) store(v + n * q, r[q]);
  float t = top(fold<k>(r)), moved = t - *best;
  *best = t;
  return moved;
}

// Once the two ends have met below level lv, only a best climbs: up from child a of level lv
// (1, 2, or 3 for the root), while it moves.
template <class V>
inlined void rest(widetree& wt, int lv, int a, float m) {
  if (lv <= 1) {
    if (m == 0) return;
    m = addnode<V, bestonly>(wt.lvl1[a >> 4], &wt.best1[a >> 4], a & 15, m, 0), a >>= 4;
  }
  if (lv <= 2) {
    if (m == 0) return;
    m = addnode<V, bestonly>(wt.lvl2[a >> 4], &wt.best2[a >> 4], a & 15, m, 0), a >>= 4;
  }
  if (m != 0) addnode<V, bestonly>(wt.root, &wt.rootbest, a, m, 0);
}

// Adds d at position p and -d at position e > p (none where e is 0), then climbs: the two ends
// climb together, one node serves both where they meet, and above that the climb stops once
// the best no longer moves.
template <class V>
inlined void event(widetree& wt, int p, int e, float d) {
  int a = p >> 5, b = e >> 5;
  if (e != 0 && a == b) return rest<V>(wt, 1, a, addleaf<V, true>(wt, a, p & 31, e & 31, d));
  float ma = addleaf<V, false>(wt, a, p & 31, 0, d);
  if (e == 0) {  // the sum moves by d all the way up
    ma = addnode<V, withsums>(wt.lvl1[a >> 4], &wt.best1[a >> 4], a & 15, ma, d), a >>= 4;
    ma = addnode<V, withsums>(wt.lvl2[a >> 4], &wt.best2[a >> 4], a & 15, ma, d), a >>= 4;
    addnode<V, withsums>(wt.root, &wt.rootbest, a, ma, d);
    return;
  }
  float mb = addleaf<V, false>(wt, b, e & 31, 0, -d);
  if (a >> 4 == b >> 4)
    return rest<V>(wt, 2, a >> 4, addnode<V, twochildren>(wt.lvl1[a >> 4], &wt.best1[a >> 4], a & 15, ma, d, b & 15, mb));
  ma = addnode<V, withsums>(wt.lvl1[a >> 4], &wt.best1[a >> 4], a & 15, ma, d), a >>= 4;
  mb = addnode<V, withsums>(wt.lvl1[b >> 4], &wt.best1[b >> 4], b & 15, mb, -d), b >>= 4;
  if (a >> 4 == b >> 4)
    return rest<V>(wt, 3, a >> 4, addnode<V, twochildren>(wt.lvl2[a >> 4], &wt.best2[a >> 4], a & 15, ma, d, b & 15, mb));
  ma = addnode<V, withsums>(wt.lvl2[a >> 4], &wt.best2[a >> 4], a & 15, ma, d), a >>= 4;
  mb = addnode<V, withsums>(wt.lvl2[b >> 4], &wt.best2[b >> 4], b & 15, mb, -d), b >>= 4;
  addnode<V, twochildren>(wt.root, &wt.rootbest, a, ma, d, b, mb);
}

// The two widths, each one function: AVX2's the only one built for that target. GCC's code
// hoisting would lift the leaf's loads and masks above event()'s branches, where they stay
// live and spill: 12 to 26% more instructions. It is off for these two.
#ifdef __clang__
#define unhoisted
#else
#define unhoisted __attribute__((optimize("no-code-hoisting")))
#endif
__attribute__((noinline)) unhoisted void event4(widetree& wt, int p, int e, float d) { event<f4>(wt, p, e, d); }
__attribute__((noinline)) unhoisted __attribute__((target("avx2"))) void event8(widetree& wt, int p, int e, float d) { event<f8>(wt, p, e, d); }
template <class V>
int lazysweep(const points& p, widetree& wt, int w, long long full, int known);
unhoisted int lazy4(const points& p, widetree& wt, int w, long long full, int known) { return lazysweep<f4>(p, wt, w, full, known); }
unhoisted __attribute__((target("avx2"))) int lazy8(const points& p, widetree& wt, int w, long long full, int known) {
  return lazysweep<f8>(p, wt, w, full, known);
}
#undef unhoisted

template <class V>
double pershift() {
  return lanes<V>::n == 8 ? cost::pershift8 : cost::pershift4;
}
template <class V>
double perevent() {
  return lanes<V>::n == 8 ? cost::perevent8 : cost::perevent4;
}

// The lazy sweep's event: d added at position p and -d at e > p (none where e is 0) in the
// leaves' lanes alone; the bests above wait for settle().
template <class V>
inlined void shiftleaf(widetree& wt, int L, int j, int e, float d, bool ends) {
  const int n = lanes<V>::n, k = 32 / n;
  V dv = splat<V>(d);
  float* v = wt.leaf[L];
#pragma GCC unroll 8
  for (int q = 0; q < k; q++) {
    V add = row<V>(mask.from[j] + n * q);
    if (ends) add = outside(row<V>(mask.from[e] + n * q), add);
    store(v + n * q, load<V>(v + n * q) + both(add, dv));
  }
  if (!wt.leafwaits[L]) wt.leafwaits[L] = true, wt.waitleaf[wt.nleaf++] = L;
}

template <class V>
inlined void shift(widetree& wt, int p, int e, float d) {
  int a = p >> 5, b = e >> 5;
  if (e != 0 && a == b) return shiftleaf<V>(wt, a, p & 31, e & 31, d, true);
  shiftleaf<V>(wt, a, p & 31, 0, d, false);
  if (e != 0) shiftleaf<V>(wt, b, e & 31, 0, -d, false);
}

// The largest of a node's 16 lanes.
template <class V>
inlined float top16(const float* v) {
  const int n = lanes<V>::n, k = 16 / n;
  V s[k];
  for (int q = 0; q < k; q++) s[q] = load<V>(v + n * q);
  return top(fold<k>(s));
}

// A node's lanes from its children's bests and sums: lane c is the sum of the children before c
// plus child c's best; children past the cleared ones hold nothing.
template <class V, class Sum>
inlined float rebuild(float* v, const float* best, int first, int last, Sum sum) {
  const int n = lanes<V>::n, k = 16 / n;
  alignas(32) float before[16];
  float run = 0;
  if (last - first >= 16) {  // every child cleared
#pragma GCC unroll 16
    for (int c = 0; c < 16; c++) before[c] = run, run += sum(first + c);
#pragma GCC unroll 4
    for (int q = 0; q < k; q++) store(v + n * q, load<V>(before + n * q) + *reinterpret_cast<const V*>(best + first + n * q));
  } else {
    for (int c = 0; c < 16; c++) {
      v[c] = run + (first + c < last ? best[first + c] : 0.0f);
      if (first + c < last) run += sum(first + c);
    }
  }
  return top16<V>(v);
}

// The sum of a leaf is its last lane; that of node i of a level, its last lane less that child's
// best, plus the child's sum (a child past the cleared ones holds nothing).
inlined float leafsum(const widetree& wt, int L) { return wt.leaf[L][31]; }
template <class Sum>
inlined float nodesum(const float (*level)[16], int i, const float* childbest, int childused, Sum childsum) {
  int last = 16 * i + 15;
  return level[i][15] - (last < childused ? childbest[last] - childsum(last) : 0.0f);
}
inlined float sum1(const widetree& wt, int i) {
  return nodesum(wt.lvl1, i, wt.leafbest, wt.used0, [&wt](int L) { return leafsum(wt, L); });
}
inlined float sum2(const widetree& wt, int j) {
  return nodesum(wt.lvl2, j, wt.best1, wt.used1, [&wt](int i) { return sum1(wt, i); });
}

// The waiting bests taken, leaves first, each node once: the tree as its eager events leave it.
// Returns what it cost, in instructions by the lazy sweep's constants.
template <class V>
inlined double settle(widetree& wt) {
  double spent = cost::perleaf * wt.nleaf;
  const int n = lanes<V>::n, k = 32 / n;
  for (int t = 0; t < wt.nleaf; t++) {
    int L = wt.waitleaf[t];
    V s[k];
    for (int q = 0; q < k; q++) s[q] = load<V>(wt.leaf[L] + n * q);
    wt.leafbest[L] = top(fold<k>(s));
    wt.leafwaits[L] = false;
    if (!wt.waits1[L >> 4]) wt.waits1[L >> 4] = true, wt.wait1[wt.n1++] = L >> 4;
  }
  wt.nleaf = 0;
  spent += cost::pernode1 * wt.n1;
  for (int t = 0; t < wt.n1; t++) {
    int i = wt.wait1[t];
    wt.best1[i] = rebuild<V>(wt.lvl1[i], wt.leafbest, 16 * i, wt.used0, [&wt](int L) { return leafsum(wt, L); });
    wt.waits1[i] = false;
    if (!wt.waits2[i >> 4]) wt.waits2[i >> 4] = true, wt.wait2[wt.n2++] = i >> 4;
  }
  wt.n1 = 0;
  spent += cost::pernode2 * wt.n2;
  for (int t = 0; t < wt.n2; t++) {
    int j = wt.wait2[t];
    wt.best2[j] = rebuild<V>(wt.lvl2[j], wt.best1, 16 * j, wt.used1, [&wt](int i) { return sum1(wt, i); });
    wt.waits2[j] = false;
  }
  if (wt.n2 > 0) wt.rootbest = rebuild<V>(wt.root, wt.best2, 0, wt.used2, [&wt](int j) { return sum2(wt, j); });
  wt.n2 = 0;
  return spent;
}

// Whether the sweep takes the 8-lane tree.
bool eight(isa use) { return use == avx2isa || (use == anyisa && wideavx2()); }

}  // namespace

void wideclear(widetree& wt, int last) {
  assert(last >= 0 && last <= maxn);
  int used = (last + 1 + 31) / 32;
  wt.used0 = used, wt.used1 = (used + 15) / 16, wt.used2 = (wt.used1 + 15) / 16;
  std::fill(&wt.leaf[0][0], &wt.leaf[0][0] + 32 * used, 0.0f);
  std::fill(wt.leafbest, wt.leafbest + used, 0.0f);
  std::fill(&wt.lvl1[0][0], &wt.lvl1[0][0] + 16 * wt.used1, 0.0f);
  std::fill(wt.best1, wt.best1 + wt.used1, 0.0f);
  std::fill(&wt.lvl2[0][0], &wt.lvl2[0][0] + 16 * wt.used2, 0.0f);
  std::fill(wt.best2, wt.best2 + wt.used2, 0.0f);
  std::fill(wt.root, wt.root + 16, 0.0f);
  wt.rootbest = 0;
  // Nothing waits: marks past the cleared ones, left by a larger sweep, are never read.
  std::fill(wt.leafwaits, wt.leafwaits + wt.used0, false);
  std::fill(wt.waits1, wt.waits1 + wt.used1, false);
  std::fill(wt.waits2, wt.waits2 + wt.used2, false);
  wt.nleaf = wt.n1 = wt.n2 = 0;
}

bool wideavx2() {
  static const bool has = cpuavx2();  // asked once, whenever the first caller runs
  return has;
}

void widechange(widetree& wt, int p, int e, int d, isa use) {
  if (eight(use))
    event8(wt, p, e, (float)d);
  else
    event4(wt, p, e, (float)d);
}

int widebest(const widetree& wt) { return (int)wt.rootbest; }

namespace {

// The lazy sweep: the root's best rises by at most 1 for each point put in, so the root is read
// only where the last read plus the points put in since, and the window's own count, could beat
// best. Until then the events move the leaves' lanes alone, and settle() takes the bests above
// once for the whole batch. Where batches stay small, the eager events serve for a while.
template <class V>
inlined int lazysweep(const points& p, widetree& wt, int w, long long full, int known) {
  const int n = p.n, *x = p.x, *ry = p.ry;
  // A batch that costs more than its margin of the eager price sends the next windows to the
  // eager events, for a spell that doubles while batches keep losing.
  using cost::firstspell, cost::longest, cost::margin;
  int best = known, last = 0, since = 0, batch = 0, spell = firstspell;
  int left = 0, right = 0;
  // The next window: its left edge steps to the next distinct x.
  auto step = [&](auto put) __attribute__((always_inline)) {
    int c = x[left];
    do put(left++, -1.0f);
    while (left < n && x[left] == c);
    while (right < n && x[right] <= (long long)x[left] + w) put(right++, 1.0f);
  };
  auto eager = [&](int i, float d) { lanes<V>::n == 8 ? event8(wt, ry[i], wt.past[i], d) : event4(wt, ry[i], wt.past[i], d); };
  auto lazy = [&](int i, float d) __attribute__((always_inline)) { shift<V>(wt, ry[i], wt.past[i], d), batch++, since += d > 0; };
  auto done = [&] { return right >= n || (p.distinct && best == full); };
  while (right < n && x[right] <= (long long)x[0] + w) lazy(right++, 1.0f);
  for (bool first = true; first || !done(); first = false) {
    if (!first) step(lazy);
    if (std::min(last + since, right - left) <= best) continue;
    double spent = settle<V>(wt) + pershift<V>() * batch;
    last = (int)wt.rootbest, since = 0;
    best = std::max(best, last);
    if (spent <= margin * perevent<V>() * batch) {
      spell = firstspell, batch = 0;
      continue;
    }
    // The tree is whole: its root is read at every window of the spell.
    batch = 0;
    for (int k = 0; k < spell && !done(); k++) step(eager), best = std::max(best, (int)wt.rootbest);
    spell = std::min(2 * spell, longest);
    last = (int)wt.rootbest, since = 0;
  }
  return best;
}

}  // namespace

int widesweep(const points& p, widetree& wt, int w, int h, isa use, int known, bool lazy) {
  assert(w >= 0 && h >= 0);
  const int n = p.n, uniq = p.uniq, *ry = p.ry;
  if (n == 0) return known;
  wideclear(wt, uniq);  // positions 0 to uniq: a range that reaches uniq needs no -1
  // Copied into x order, so that the sweep reads them in order.
  const int* top = wt.top;
  tops(p, h, wt.top);
  for (int i = 0; i < n; i++) wt.past[i] = top[ry[i] - 1] < uniq ? top[ry[i] - 1] + 1 : 0;
  // Distinct points: no window holds more than (w + 1)(h + 1). Tested from the first step on.
  long long full = ((long long)w + 1) * ((long long)h + 1);
  if (lazy) return eight(use) ? lazy8(p, wt, w, full, known) : lazy4(p, wt, w, full, known);
  bool distinct = p.distinct;
  auto root = [&wt] { return (int)wt.rootbest; };
  auto enough = [&](int best, bool first) { return !first && distinct && best == full; };
  int at, best;
  if (eight(use))
    best = windows(p, w, [&wt, ry](int i, int d) { event8(wt, ry[i], wt.past[i], (float)d); }, root, enough, &at);
  else
    best = windows(p, w, [&wt, ry](int i, int d) { event4(wt, ry[i], wt.past[i], (float)d); }, root, enough, &at);
  return std::max(known, best);
}

#undef inlined

#else

// The plain tree's sweep.
int widesweep(const points& p, widetree& wt, int w, int h, isa, int known, bool) {
  return std::max(known, sweep(p, wt.plain, w, h));
}

#endif
