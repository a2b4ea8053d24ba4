// sweep's count with point updates. A point's range of top edges l..r is +1 at l and -1 at
// r + 1 of a difference array, so a position's count is a prefix sum and the best count is the
// largest prefix sum. A tree of 16-way nodes over leaves of 32 positions keeps it at its root:
// a leaf's lane j holds the prefix sum within the leaf up to j, a node's lane k the sum of its
// children before k plus child k's best, and each holds its best, the largest lane. The lanes
// are floats, exact below 2^24, so that SSE2's maxps takes a best in a few steps. Where the CPU
// has AVX2 the same tree is worked in vectors of 8 lanes, chosen once, at the start.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "perthread.h"
#include "tree.h"
#include "wide.h"

#ifdef TOLVARIC_WIDE

namespace {

const int leaves = (maxn + 1 + 31) / 32, nodes1 = (leaves + 15) / 16, nodes2 = (nodes1 + 15) / 16;
static_assert(nodes2 <= 16, "three levels of nodes cover every position");

alignas(32) perthread float leaf[leaves][32], lvl1[nodes1][16], lvl2[nodes2][16], root[16];
perthread float leafbest[leaves], best1[nodes1], best2[nodes2], rootbest;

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
inlined float addleaf(int L, int j, int e, float d) {
  const int n = lanes<V>::n, k = 32 / n;
  V dv = splat<V>(d);
  float* v = leaf[L];
  V s[k];
#pragma GCC unroll 8
  for (int q = 0; q < k; q++) {
    V add = row<V>(mask.from[j] + n * q);
    if (ends) add = outside(row<V>(mask.from[e] + n * q), add);
    s[q] = load<V>(v + n * q) + both(add, dv);
  }
#pragma GCC unroll 8
  for (int q = 0; q < k; q++) store(v + n * q, s[q]);
  float b = top(fold<k>(s)), moved = b - leafbest[L];
  leafbest[L] = b;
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
inlined void rest(int lv, int a, float m) {
  if (lv <= 1) {
    if (m == 0) return;
    m = addnode<V, bestonly>(lvl1[a >> 4], &best1[a >> 4], a & 15, m, 0), a >>= 4;
  }
  if (lv <= 2) {
    if (m == 0) return;
    m = addnode<V, bestonly>(lvl2[a >> 4], &best2[a >> 4], a & 15, m, 0), a >>= 4;
  }
  if (m != 0) addnode<V, bestonly>(root, &rootbest, a, m, 0);
}

// Adds d at position p and -d at position e > p (none where e is 0), then climbs: the two ends
// climb together, one node serves both where they meet, and above that the climb stops once
// the best no longer moves.
template <class V>
inlined void event(int p, int e, float d) {
  int a = p >> 5, b = e >> 5;
  if (e != 0 && a == b) return rest<V>(1, a, addleaf<V, true>(a, p & 31, e & 31, d));
  float ma = addleaf<V, false>(a, p & 31, 0, d);
  if (e == 0) {  // the sum moves by d all the way up
    ma = addnode<V, withsums>(lvl1[a >> 4], &best1[a >> 4], a & 15, ma, d), a >>= 4;
    ma = addnode<V, withsums>(lvl2[a >> 4], &best2[a >> 4], a & 15, ma, d), a >>= 4;
    addnode<V, withsums>(root, &rootbest, a, ma, d);
    return;
  }
  float mb = addleaf<V, false>(b, e & 31, 0, -d);
  if (a >> 4 == b >> 4)
    return rest<V>(2, a >> 4, addnode<V, twochildren>(lvl1[a >> 4], &best1[a >> 4], a & 15, ma, d, b & 15, mb));
  ma = addnode<V, withsums>(lvl1[a >> 4], &best1[a >> 4], a & 15, ma, d), a >>= 4;
  mb = addnode<V, withsums>(lvl1[b >> 4], &best1[b >> 4], b & 15, mb, -d), b >>= 4;
  if (a >> 4 == b >> 4)
    return rest<V>(3, a >> 4, addnode<V, twochildren>(lvl2[a >> 4], &best2[a >> 4], a & 15, ma, d, b & 15, mb));
  ma = addnode<V, withsums>(lvl2[a >> 4], &best2[a >> 4], a & 15, ma, d), a >>= 4;
  mb = addnode<V, withsums>(lvl2[b >> 4], &best2[b >> 4], b & 15, mb, -d), b >>= 4;
  addnode<V, twochildren>(root, &rootbest, a, ma, d, b, mb);
}

// The two widths, each one function: AVX2's the only one built for that target. GCC's code
// hoisting would lift the leaf's loads and masks above event()'s branches, where they stay
// live and spill: 12 to 26% more instructions. It is off for these two.
#ifdef __clang__
#define unhoisted
#else
#define unhoisted __attribute__((optimize("no-code-hoisting")))
#endif
unhoisted void event4(int p, int e, float d) { event<f4>(p, e, d); }
unhoisted __attribute__((target("avx2"))) void event8(int p, int e, float d) { event<f8>(p, e, d); }
#undef unhoisted

// Whether the sweep takes the 8-lane tree.
bool eight(isa use) { return use == avx2isa || (use == anyisa && wideavx2()); }

// The position past each point's last top edge, in x order, or 0 where its range reaches the
// last position.
perthread int past[maxn];

}  // namespace

void wideclear(int last) {
  assert(last >= 0 && last <= maxn);
  int used = (last + 1 + 31) / 32, used1 = (used + 15) / 16, used2 = (used1 + 15) / 16;
  std::fill(&leaf[0][0], &leaf[0][0] + 32 * used, 0.0f);
  std::fill(leafbest, leafbest + used, 0.0f);
  std::fill(&lvl1[0][0], &lvl1[0][0] + 16 * used1, 0.0f);
  std::fill(best1, best1 + used1, 0.0f);
  std::fill(&lvl2[0][0], &lvl2[0][0] + 16 * used2, 0.0f);
  std::fill(best2, best2 + used2, 0.0f);
  std::fill(root, root + 16, 0.0f);
  rootbest = 0;
}

bool wideavx2() {
  static const bool has = cpuavx2();  // asked once, whenever the first caller runs
  return has;
}

void widechange(int p, int e, int d, isa use) {
  if (eight(use))
    event8(p, e, (float)d);
  else
    event4(p, e, (float)d);
}

int widebest() { return (int)rootbest; }

int widesweep(const points& p, int w, int h, isa use) {
  assert(w >= 0 && h >= 0);
  const int n = p.n, uniq = p.uniq, *ry = p.ry;
  wideclear(uniq);  // positions 0 to uniq: a range that reaches uniq needs no -1
  // Copied into x order, so that the sweep reads them in order.
  const int* top = tops(p, h);
  for (int i = 0; i < n; i++) past[i] = top[ry[i] - 1] < uniq ? top[ry[i] - 1] + 1 : 0;
  // Distinct points: no window holds more than (w + 1)(h + 1). Tested from the first step on.
  long long full = ((long long)w + 1) * ((long long)h + 1);
  bool distinct = p.distinct;
  auto root = [] { return (int)rootbest; };
  auto enough = [&](int best, bool first) { return !first && distinct && best == full; };
  int at;
  if (eight(use)) return windows(p, w, [ry](int i, int d) { event8(ry[i], past[i], (float)d); }, root, enough, &at);
  return windows(p, w, [ry](int i, int d) { event4(ry[i], past[i], (float)d); }, root, enough, &at);
}

#undef inlined

#else

// The plain tree's sweep, on a tree of this file's own.
int widesweep(const points& p, int w, int h, isa) {
  static perthread tree t;
  return sweep(p, t, w, h);
}

#endif
