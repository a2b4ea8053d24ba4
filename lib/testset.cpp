// Small cases are drawn by hand near 0 and moved into the domain; large ones fill it. Each case
// is validated by the strict reader before it is handed out.
#include "testset.h"

#include <algorithm>
#include <climits>

#include "gen.h"
#include "val.h"

const testcase cases[] = {
    {"01-no-points", "a count of 0: catches a crash on a job without points", false},
    {"02-one-point", "a count of 1", false},
    {"03-frame", "a point at each corner: catches each border left open, and only the turned rectangle", false},
    {"04-frame-turned", "the frame with the sides swapped: catches only the unturned rectangle", false},
    {"05-diamond", "a best with no point at a corner: catches only corners at points", false},
    {"06-first-edge", "the best only at the sweep's first left edge", false},
    {"07-last-edge", "the best only at the sweep's last left edge", false},
    {"08-sides-zero", "both sides 0: a best of 1 with many points", false},
    {"09-small-random", "a few points, not in x order", false},
    {"10-columns", "points on few distinct x", false},
    {"11-rows", "points on few distinct y", false},
    {"12-limits", "points at both 32-bit ends, sides 0", false},
    {"13-limits-sides", "the largest side, with its far side at the largest coordinate", false},
    {"14-mid", "the most points, a few in a window", false},
    {"15-dense", "the most points, thousands in a window", false},
    {"16-one-window", "the most points in one window, every y distinct that fits: best = n", false},
    {"17-two-windows", "the most points over two windows' width: half in each window", false},
    {"18-repeat-counts", "a repeated point that changes the count", true},
    {"19-repeat-stop", "more points in a later window than (a + 1)(b + 1)", true},
    {"20-repeats", "many repeated points", true},
};
const int ncases = sizeof cases / sizeof cases[0];

const std::vector<plant> plants = {
    {"straight-only", "wrong_answer", "STRAIGHT_ONLY", "only a along x", {"04-frame-turned"}},
    {"turned-only", "wrong_answer", "TURNED_ONLY", "only b along x", {"03-frame"}},
    {"open-left", "wrong_answer", "OPEN_LEFT", "no point on the left side counted", {"03-frame"}},
    {"open-right", "wrong_answer", "OPEN_RIGHT", "no point on the right side counted", {"03-frame"}},
    {"open-bottom", "wrong_answer", "OPEN_BOTTOM", "no point on the bottom side counted", {"03-frame"}},
    {"open-top", "wrong_answer", "OPEN_TOP", "no point on the top side counted", {"03-frame"}},
    {"corner-at-point", "wrong_answer", "CORNER_AT_POINT", "only rectangles with a corner at a point", {"05-diamond"}},
    {"skip-first-edge", "wrong_answer", "SKIP_FIRST_EDGE", "the first left edge not evaluated", {"06-first-edge"}},
    {"skip-last-edge", "wrong_answer", "SKIP_LAST_EDGE", "the last left edge not evaluated", {"07-last-edge"}},
    {"presorted", "wrong_answer", "PRESORTED", "the points taken as sorted by x",
     {"09-small-random", "10-columns", "14-mid"}, unsorted},
    {"count-16-bits", "wrong_answer", "COUNT_16_BITS", "counts in 16 bits", {"16-one-window"}, best16},
    {"tree-2-15-values", "run_time_error", "TREE_2_15_VALUES", "a tree sized for 2^15 distinct y values",
     {"16-one-window"}, manyy},
    {"array-50000-points", "run_time_error", "ARRAY_50000_POINTS", "arrays sized for 50000 points",
     {"16-one-window", "14-mid"}, over50000},
    {"crash-no-points", "run_time_error", "CRASH_NO_POINTS", "a crash on a job without points", {"01-no-points"}},
    {"window-rescan", "time_limit_exceeded", "WINDOW_RESCAN", "O(n k): each window's points sorted anew",
     {"16-one-window", "17-two-windows"}, slow},
    {"grid-per-edge", "time_limit_exceeded", "GRID_PER_EDGE", "O(n^2): every top edge counted at every left edge",
     {"16-one-window"}, slow},
    {"repeats-once", "wrong_answer", "REPEATS_ONCE", "a repeated point counted once", {"18-repeat-counts"}},
    {"unguarded-stop", "wrong_answer", "UNGUARDED_STOP", "stops at (a + 1)(b + 1) points without a guard",
     {"19-repeat-stop"}},
};

bool catches(const plant& p, const testjob& t, std::string* why) {
  // The count and the distinct y, which is all that the needs ask of the job.
  std::vector<int> ys;
  for (auto [x, y] : t.pts) ys.push_back(y);
  std::sort(ys.begin(), ys.end());
  long long n = t.pts.size(), uniq = std::unique(ys.begin(), ys.end()) - ys.begin();
  switch (p.need) {
    case best16: return n > 32767 || (*why = "no test has a best count above 32767", false);
    case manyy: return uniq > 32768 || (*why = "no test has more than 32768 distinct y values", false);
    case unsorted:
      for (size_t i = 1; i < t.pts.size(); i++)
        if (t.pts[i].first < t.pts[i - 1].first) return true;
      return *why = "no test lists its points out of x order", false;
    case over50000: return n > 50000 || (*why = "no test has more than 50000 points", false);
    case slow: return n >= 60000 || (*why = "no test has the 60000 points that make it run past 2 s", false);
  }
  return true;
}

int casenamed(const std::string& name) {
  for (int k = 0; k < ncases; k++)
    if (name == cases[k].name) return k;
  return -1;
}

namespace {

typedef std::vector<std::pair<int, int>> pointlist;

// The largest s with (s + 1)^2 <= 2147483647: the bigside square window of the default domain.
const long long bigside = 46339;

long long clamp(long long v, long long lo, long long hi) { return std::max(lo, std::min(v, hi)); }

// The least shift that puts a case drawn in 0..span into d with these sides, nearest to 0.
long long origin(const domain& d, long long span, long long a, long long b) {
  return clamp(0, d.cmin, coordtop(d, a, b) - span);
}

// Points drawn near 0, moved by o; false where a coordinate leaves 32 bits.
bool moved(const std::vector<std::pair<long long, long long>>& p, long long o, pointlist* out) {
  for (auto [x, y] : p) {
    if (x + o < INT_MIN || x + o > INT_MAX || y + o < INT_MIN || y + o > INT_MAX) return false;
    out->push_back({(int)(x + o), (int)(y + o)});
  }
  return true;
}

bool hand(const domain& d, std::vector<std::pair<long long, long long>> p, long long a, long long b, testjob* t,
          std::string* why) {
  long long span = 0;
  for (auto [x, y] : p) span = std::max({span, x, y});
  t->a = a, t->b = b;
  if (!moved(p, origin(d, span, a, b), &t->pts)) return *why = "its coordinates do not fit in 32 bits", false;
  return true;
}

// A generator job of the given shape, its count fitted to d, within lo..hi moved into d.
bool drawn(const domain& d, uint64_t seed, int shape, long long want, long long lo, long long hi, long long a,
           long long b, int lines, testjob* t, std::string* why) {
  genspec g;
  g.shape = shape;
  g.n = (int)clamp(want, d.nmin, d.nmax);
  if (g.n < 2) return *why = "a drawn set needs 2 points or more", false;
  g.a = a, g.b = b;
  g.lines = lines;
  g.seed = seed;
  long long o = shape == limits ? 0 : clamp(lo, d.cmin, coordtop(d, a, b) - (hi - lo)) - lo;
  g.lo = lo + o, g.hi = hi + o;
  if (!genfit(&g, d, why) || !genpoints(g, &t->pts, why)) return false;
  t->a = a, t->b = b;
  return true;
}

// n distinct points with every y from 0 to s that n reaches, x over 0..wx, moved into d and
// listed in a drawn order.
bool spread(const domain& d, uint64_t seed, long long s, long long wx, testjob* t, std::string* why) {
  s = std::min({s, (long long)d.smax, (long long)d.cmax - d.cmin});
  wx = std::min(wx, (long long)d.cmax - d.cmin);
  if (s < d.smin) return *why = "no square window fits the domain's side lengths", false;
  long long n = std::min<long long>(d.nmax, (s + 1) * (wx + 1));
  if (n < d.nmin) return *why = "the domain's least count does not fit in one window", false;
  if (n < 2) return *why = "a drawn set needs 2 points or more", false;
  rng r{seed};
  long long o = origin(d, std::max(s, wx), s, s);
  std::vector<long long> base(s + 1);
  for (long long& v : base) v = (long long)r.below(wx + 1);
  std::vector<std::pair<long long, long long>> p;
  // Points that share a y are j apart in steps of a prime to the width: distinct while
  // j < wx + 1.
  for (long long i = 0; i < n; i++) p.push_back({(base[i % (s + 1)] + i / (s + 1) * 7919) % (wx + 1), i % (s + 1)});
  for (size_t i = p.size(); i > 1; i--) std::swap(p[i - 1], p[r.below(i)]);
  t->a = t->b = s;
  if (!moved(p, o, &t->pts)) return *why = "its coordinates do not fit in 32 bits", false;
  return true;
}

bool build(int k, const domain& d, uint64_t seed, testjob* t, std::string* why) {
  long long small = clamp(3, d.smin, d.smax);
  const std::vector<std::pair<long long, long long>> frame = {{3, 5}, {0, 0}, {3, 0}, {0, 5}};
  switch (k) {
    case 0: {
      // Both ends of the sides, where they fit together.
      long long top = sidetop(d);
      return productfits(d, d.smin, top) ? hand(d, {}, d.smin, top, t, why) : hand(d, {}, small, small, t, why);
    }
    case 1: return hand(d, {{0, 0}}, small, small, t, why);
    case 2: return hand(d, frame, 3, 5, t, why);
    case 3: return hand(d, frame, 5, 3, t, why);
    case 4: return hand(d, {{5, 0}, {0, 5}, {10, 5}, {5, 10}}, 10, 10, t, why);
    case 5: return hand(d, {{0, 1}, {0, 0}, {100, 0}}, 0, 1, t, why);
    case 6: return hand(d, {{100, 1}, {0, 0}, {100, 0}}, 0, 1, t, why);
    case 7: return drawn(d, seed, uniform, 300, 0, 19, 0, 0, 0, t, why);
    case 8: return drawn(d, seed, uniform, 60, 0, 30, 4, 7, 0, t, why);
    case 9: return drawn(d, seed, columns, 2000, -10000, 10000, 100, 300, 40, t, why);
    case 10: return drawn(d, seed, rows, 2000, -10000, 10000, 100, 300, 40, t, why);
    case 11: return drawn(d, seed, limits, 200, 0, 30, 0, 0, 0, t, why);
    case 12: {
      long long a = sidetop(d), b = d.smin, top = coordtop(d, a, b), lo = d.cmin;
      long long y = clamp(0, d.cmin, top);
      t->a = a, t->b = b;
      for (long long x : {top, lo, lo + 1, lo + a, top - 1})
        if (x >= lo && x <= top) t->pts.push_back({(int)x, (int)y});
      std::sort(t->pts.begin(), t->pts.end());
      t->pts.erase(std::unique(t->pts.begin(), t->pts.end()), t->pts.end());
      std::swap(t->pts.front(), t->pts.back());
      return true;
    }
    case 13: return drawn(d, seed, uniform, d.nmax, -100000, 100000, 1000, 3000, 0, t, why);
    case 14: return drawn(d, seed, uniform, d.nmax, -90000, 90000, 40000, 50000, 0, t, why);
    case 15: return spread(d, seed, bigside, bigside, t, why);
    case 16: return spread(d, seed, bigside, 2 * bigside, t, why);
    case 17: return hand(d, {{5, 5}, {0, 0}, {0, 0}}, 1, 1, t, why);
    case 18: return hand(d, {{2, 2}, {0, 0}, {2, 2}, {1, 1}}, 0, 0, t, why);
    case 19: return drawn(d, seed, repeats, 5000, -1000, 1000, 20, 30, 0, t, why);
  }
  return *why = "no such case", false;
}

}  // namespace

bool makecase(int k, const domain& d, uint64_t seed, testjob* t, std::string* why) {
  *t = testjob();
  if (k < 0 || k >= ncases) return *why = "no such case", false;
  if (cases[k].repeats && !d.repeats) return *why = "points may not repeat: give --repeats", false;
  // Each case draws from a seed of its own, so that one case's change leaves the others alone.
  if (!build(k, d, seed ^ (0x9E3779B97F4A7C15ULL * (uint64_t)(k + 1)), t, why)) return false;
  std::string text = jobtext(t->pts, t->a, t->b);
  int a, b;
  fault f;
  if (strict(text.data(), text.size(), d, &a, &b, &f) != valid) return *why = f.what, false;
  return true;
}
