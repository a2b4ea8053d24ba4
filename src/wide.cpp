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

#include <immintrin.h>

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

__m128 row(const uint32_t* m) { return _mm_load_ps(reinterpret_cast<const float*>(m)); }

// The largest lane of four vectors.
float largest(__m128 a, __m128 b, __m128 c, __m128 d) {
  __m128 m = _mm_max_ps(_mm_max_ps(a, b), _mm_max_ps(c, d));
  m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
  m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_cvtss_f32(m);
}

#define inlined inline __attribute__((always_inline))

// Adds d to the lanes of leaf L that add selects (from[j], or from[j] less from[e]); returns
// how much its best moved. Unrolled by pragma: GCC at -O2 keeps such loops.
template <class Lanes>
inlined float addleaf(int L, float d, Lanes add) {
  __m128 dv = _mm_set1_ps(d);
  float* v = leaf[L];
  __m128 s[8];
#pragma GCC unroll 8
  for (int q = 0; q < 8; q++) s[q] = _mm_add_ps(_mm_load_ps(v + 4 * q), _mm_and_ps(add(q), dv));
#pragma GCC unroll 8
  for (int q = 0; q < 8; q++) _mm_store_ps(v + 4 * q, s[q]);
  float b = largest(_mm_max_ps(s[0], s[1]), _mm_max_ps(s[2], s[3]), _mm_max_ps(s[4], s[5]), _mm_max_ps(s[6], s[7]));
  float moved = b - leafbest[L];
  leafbest[L] = b;
  return moved;
}

inlined float addleaf(int L, int j, float d) {
  return addleaf(L, d, [j](int q) { return row(mask.from[j] + 4 * q); });
}
inlined float addleaf(int L, int j, int e, float d) {
  return addleaf(L, d, [j, e](int q) { return _mm_andnot_ps(row(mask.from[e] + 4 * q), row(mask.from[j] + 4 * q)); });
}

// Node v, with best *best, whose lanes move by add; returns how much its best moved.
template <class Lanes>
inlined float addnode(float* v, float* best, Lanes add) {
  __m128 s0 = _mm_add_ps(_mm_load_ps(v), add(0)), s1 = _mm_add_ps(_mm_load_ps(v + 4), add(1)),
         s2 = _mm_add_ps(_mm_load_ps(v + 8), add(2)), s3 = _mm_add_ps(_mm_load_ps(v + 12), add(3));
  _mm_store_ps(v, s0), _mm_store_ps(v + 4, s1), _mm_store_ps(v + 8, s2), _mm_store_ps(v + 12, s3);
  float b = largest(s0, s1, s2, s3), moved = b - *best;
  *best = b;
  return moved;
}

// Child c's best moved by db and its sum by ds: lane c moves by db, the lanes after it by ds.
inlined float addnode(float* v, float* best, int c, float db, float ds) {
  __m128 b = _mm_set1_ps(db), s = _mm_set1_ps(ds);
  return addnode(v, best, [&](int q) {
    return _mm_add_ps(_mm_and_ps(row(mask.at[c] + 4 * q), b), _mm_and_ps(row(mask.from[c + 1] + 4 * q), s));
  });
}
// Child c's best alone moved, by db.
inlined float addnode(float* v, float* best, int c, float db) {
  __m128 b = _mm_set1_ps(db);
  return addnode(v, best, [&](int q) { return _mm_and_ps(row(mask.at[c] + 4 * q), b); });
}
// Children c < c2: their bests moved by db and db2, and their sums by d and -d, so the lanes
// after c, up to c2 itself, move by d.
inlined float addnode(float* v, float* best, int c, float db, int c2, float db2, float d) {
  __m128 b = _mm_set1_ps(db), b2 = _mm_set1_ps(db2), s = _mm_set1_ps(d);
  return addnode(v, best, [&](int q) {
    __m128 between = _mm_andnot_ps(row(mask.from[c2 + 1] + 4 * q), row(mask.from[c + 1] + 4 * q));
    return _mm_add_ps(_mm_add_ps(_mm_and_ps(row(mask.at[c] + 4 * q), b), _mm_and_ps(row(mask.at[c2] + 4 * q), b2)),
                      _mm_and_ps(between, s));
  });
}

// Once the two ends have met below level lv, only a best climbs: up from child a of level lv
// (1, 2, or 3 for the root), while it moves.
inlined void rest(int lv, int a, float m) {
  if (lv <= 1) {
    if (m == 0) return;
    m = addnode(lvl1[a >> 4], &best1[a >> 4], a & 15, m), a >>= 4;
  }
  if (lv <= 2) {
    if (m == 0) return;
    m = addnode(lvl2[a >> 4], &best2[a >> 4], a & 15, m), a >>= 4;
  }
  if (m != 0) addnode(root, &rootbest, a, m);
}

// Adds d at position p and -d at position e > p (none where e is 0), then climbs: the two ends
// climb together, one node serves both where they meet, and above that the climb stops once
// the best no longer moves.
void event(int p, int e, float d) {
  int a = p >> 5, b = e >> 5;
  if (e == 0) {  // the sum moves by d all the way up
    float m = addleaf(a, p & 31, d);
    m = addnode(lvl1[a >> 4], &best1[a >> 4], a & 15, m, d), a >>= 4;
    m = addnode(lvl2[a >> 4], &best2[a >> 4], a & 15, m, d), a >>= 4;
    addnode(root, &rootbest, a, m, d);
    return;
  }
  if (a == b) return rest(1, a, addleaf(a, p & 31, e & 31, d));
  float ma = addleaf(a, p & 31, d), mb = addleaf(b, e & 31, -d);
  if (a >> 4 == b >> 4) return rest(2, a >> 4, addnode(lvl1[a >> 4], &best1[a >> 4], a & 15, ma, b & 15, mb, d));
  ma = addnode(lvl1[a >> 4], &best1[a >> 4], a & 15, ma, d), a >>= 4;
  mb = addnode(lvl1[b >> 4], &best1[b >> 4], b & 15, mb, -d), b >>= 4;
  if (a >> 4 == b >> 4) return rest(3, a >> 4, addnode(lvl2[a >> 4], &best2[a >> 4], a & 15, ma, b & 15, mb, d));
  ma = addnode(lvl2[a >> 4], &best2[a >> 4], a & 15, ma, d), a >>= 4;
  mb = addnode(lvl2[b >> 4], &best2[b >> 4], b & 15, mb, -d), b >>= 4;
  addnode(root, &rootbest, a, ma, b, mb, d);
}

// The same tree in vectors of 8 lanes: a leaf is 4 of them, a node 2. GCC gives no lambda the
// target of the function that holds it, so each kind of change is a case of its own.
#define avx2 __attribute__((target("avx2")))

avx2 inlined __m256 row8(const uint32_t* m) { return _mm256_load_ps(reinterpret_cast<const float*>(m)); }

avx2 inlined float largest8(__m256 m) {
  __m128 h = _mm_max_ps(_mm256_castps256_ps128(m), _mm256_extractf128_ps(m, 1));
  h = _mm_max_ps(h, _mm_shuffle_ps(h, h, _MM_SHUFFLE(1, 0, 3, 2)));
  h = _mm_max_ps(h, _mm_shuffle_ps(h, h, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_cvtss_f32(h);
}

// Adds d to leaf L's lanes from j on, and with e > 0 takes it off again from e on; returns how
// much its best moved.
template <bool ends>
avx2 inlined float addleaf8(int L, int j, int e, float d) {
  __m256 dv = _mm256_set1_ps(d);
  float* v = leaf[L];
  __m256 s[4];
#pragma GCC unroll 4
  for (int q = 0; q < 4; q++) {
    __m256 add = row8(mask.from[j] + 8 * q);
    if (ends) add = _mm256_andnot_ps(row8(mask.from[e] + 8 * q), add);
    s[q] = _mm256_add_ps(_mm256_load_ps(v + 8 * q), _mm256_and_ps(add, dv));
  }
#pragma GCC unroll 4
  for (int q = 0; q < 4; q++) _mm256_store_ps(v + 8 * q, s[q]);
  float b = largest8(_mm256_max_ps(_mm256_max_ps(s[0], s[1]), _mm256_max_ps(s[2], s[3])));
  float moved = b - leafbest[L];
  leafbest[L] = b;
  return moved;
}

// Node v with best *best: child c's best moved by db; with sums, the lanes after c move by ds;
// with a second child c2 > c, its best moves by db2 and the lanes after c up to c2 by ds.
enum { bestonly, withsums, twochildren };
template <int kind>
avx2 inlined float addnode8(float* v, float* best, int c, float db, float ds, int c2 = 0, float db2 = 0) {
  __m256 b = _mm256_set1_ps(db), s = _mm256_set1_ps(ds), b2 = _mm256_set1_ps(db2), r[2];
#pragma GCC unroll 2
  for (int q = 0; q < 2; q++) {
    __m256 add = _mm256_and_ps(row8(mask.at[c] + 8 * q), b);
    if (kind == withsums) add = _mm256_add_ps(add, _mm256_and_ps(row8(mask.from[c + 1] + 8 * q), s));
    if (kind == twochildren) {
      __m256 between = _mm256_andnot_ps(row8(mask.from[c2 + 1] + 8 * q), row8(mask.from[c + 1] + 8 * q));
      add = _mm256_add_ps(_mm256_add_ps(add, _mm256_and_ps(row8(mask.at[c2] + 8 * q), b2)), _mm256_and_ps(between, s));
    }
    r[q] = _mm256_add_ps(_mm256_load_ps(v + 8 * q), add);
  }
  _mm256_store_ps(v, r[0]), _mm256_store_ps(v + 8, r[1]);
  float top = largest8(_mm256_max_ps(r[0], r[1])), moved = top - *best;
  *best = top;
  return moved;
}

avx2 inlined void rest8(int lv, int a, float m) {
  if (lv <= 1) {
    if (m == 0) return;
    m = addnode8<bestonly>(lvl1[a >> 4], &best1[a >> 4], a & 15, m, 0), a >>= 4;
  }
  if (lv <= 2) {
    if (m == 0) return;
    m = addnode8<bestonly>(lvl2[a >> 4], &best2[a >> 4], a & 15, m, 0), a >>= 4;
  }
  if (m != 0) addnode8<bestonly>(root, &rootbest, a, m, 0);
}

// event(), in vectors of 8 lanes.
avx2 void event8(int p, int e, float d) {
  int a = p >> 5, b = e >> 5;
  if (e == 0) {
    float m = addleaf8<false>(a, p & 31, 0, d);
    m = addnode8<withsums>(lvl1[a >> 4], &best1[a >> 4], a & 15, m, d), a >>= 4;
    m = addnode8<withsums>(lvl2[a >> 4], &best2[a >> 4], a & 15, m, d), a >>= 4;
    addnode8<withsums>(root, &rootbest, a, m, d);
    return;
  }
  if (a == b) return rest8(1, a, addleaf8<true>(a, p & 31, e & 31, d));
  float ma = addleaf8<false>(a, p & 31, 0, d), mb = addleaf8<false>(b, e & 31, 0, -d);
  if (a >> 4 == b >> 4)
    return rest8(2, a >> 4, addnode8<twochildren>(lvl1[a >> 4], &best1[a >> 4], a & 15, ma, d, b & 15, mb));
  ma = addnode8<withsums>(lvl1[a >> 4], &best1[a >> 4], a & 15, ma, d), a >>= 4;
  mb = addnode8<withsums>(lvl1[b >> 4], &best1[b >> 4], b & 15, mb, -d), b >>= 4;
  if (a >> 4 == b >> 4)
    return rest8(3, a >> 4, addnode8<twochildren>(lvl2[a >> 4], &best2[a >> 4], a & 15, ma, d, b & 15, mb));
  ma = addnode8<withsums>(lvl2[a >> 4], &best2[a >> 4], a & 15, ma, d), a >>= 4;
  mb = addnode8<withsums>(lvl2[b >> 4], &best2[b >> 4], b & 15, mb, -d), b >>= 4;
  addnode8<twochildren>(root, &rootbest, a, ma, d, b, mb);
}

#undef avx2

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
    event(p, e, (float)d);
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
  return windows(p, w, [ry](int i, int d) { event(ry[i], past[i], (float)d); }, root, enough, &at);
}

#undef inlined

#else

// The plain tree's sweep, on a tree of this file's own.
int widesweep(const points& p, int w, int h, isa) {
  static perthread tree t;
  return sweep(p, t, w, h);
}

#endif
