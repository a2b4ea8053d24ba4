// Small cases are drawn by hand near 0 and moved into the domain; large ones are drawn to fill
// it, their spans and sides scaled down where the domain is narrower. Each case is validated by
// the strict reader before it is handed out.
#include "testset.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "gen.h"
#include "val.h"

namespace {

typedef std::vector<std::pair<long long, long long>> drawnpts;

// The largest s with (s + 1)^2 <= 2147483647: the square window of the default domain.
const long long bigside = 46339;

long long clamp(long long v, long long lo, long long hi) { return std::max(lo, std::min(v, hi)); }

bool no(std::string* why, const std::string& w) { return *why = w, false; }

// The largest side that d allows beside a side of other.
long long sidecap(const domain& d, long long other) {
  long long s = sidetop(d);
  return d.wide ? s : std::min(s, (long long)INT_MAX / (other + 1) - 1);
}

// Sides near (wa, wb) within d: each clamped to d's, the larger lowered until the product fits.
bool sides(const domain& d, long long wa, long long wb, testjob* t, std::string* why) {
  long long a = clamp(wa, d.smin, sidetop(d)), b = clamp(wb, d.smin, sidetop(d));
  if (!productfits(d, a, b)) (a >= b ? a : b) = std::max<long long>(d.smin, sidecap(d, std::min(a, b)));
  if (!sidesfit(d, a, b, why)) return false;
  t->a = a, t->b = b;
  return true;
}

// The room for coordinates with t's sides: cmin up to the top that they leave.
long long room(const domain& d, const testjob& t) { return coordtop(d, t.a, t.b) - d.cmin; }

// Points drawn near 0 with t's sides, moved into d nearest to 0.
bool hand(const domain& d, const drawnpts& p, testjob* t, std::string* why) {
  long long span = 0;
  for (auto [x, y] : p) span = std::max({span, x, y});
  if (!p.empty() && room(d, *t) < span)
    return no(why, "its span of " + std::to_string(span) + " does not fit the domain's coordinates");
  long long o = clamp(0, d.cmin, coordtop(d, t->a, t->b) - span);
  for (auto [x, y] : p) t->pts.push_back({(int)(x + o), (int)(y + o)});
  return true;
}

// A generator job of the shape, its count fitted to d, drawn over lo..hi with sides a and b.
// Where d is narrower the span shrinks to fit its coordinates; with bysides it also shrinks with
// the sides, so that a window holds as large a share of the points as it would have.
bool drawn(const domain& d, uint64_t seed, int kind, long long want, long long lo, long long hi, long long a,
           long long b, int lines, bool bysides, testjob* t, std::string* why) {
  double f = 1;
  long long top = sidetop(d);
  if (bysides && std::max(a, b) > top) f = (double)top / (double)std::max(a, b);
  if (!sides(d, std::llround(a * f), std::llround(b * f), t, why)) return false;
  long long avail = room(d, *t);
  if (avail < 0) return no(why, "no coordinate fits the domain with these side lengths");
  const shape& s = shapes[kind];
  long long span = std::min<long long>(std::llround((hi - lo) * f), s.ends ? (avail + 1) / 2 - 1 : avail);
  if (span < 1) return no(why, "the domain's coordinates leave no room for a drawn set");
  genspec g;
  g.shape = kind;
  g.lines = (int)std::min<long long>(lines, span + 1);
  double cells = cellsof(s, span, g.lines);
  long long n = clamp(want, d.nmin, d.nmax);
  if (!s.twice) n = std::min<long long>(n, (long long)std::min(cells, 1e9));
  if (n < d.nmin) return no(why, "the domain's coordinates hold fewer distinct points than its least count");
  if (n < 2) return no(why, "a drawn set needs 2 points or more");
  g.n = (int)n;
  g.a = t->a, g.b = t->b;
  g.seed = seed;
  double fs = (double)span / (double)(hi - lo);
  g.lo = s.ends ? 0 : clamp(std::llround(lo * fs), d.cmin, coordtop(d, t->a, t->b) - span);
  g.hi = g.lo + span;
  return genfit(&g, d, why) && genpoints(g, &t->pts, why);
}

// n distinct points with every y from 0 to s that n reaches, x over 0..wx, moved into d and
// listed in a drawn order; sides s and s. Where d is narrower, s and wx shrink together.
bool spread(const domain& d, uint64_t seed, long long s, long long wx, testjob* t, std::string* why) {
  long long ratio = wx / s;
  s = std::min({s, sidetop(d), (long long)d.cmax - d.cmin});
  if (!d.wide) s = std::min(s, sidecap(d, s));
  if (s < d.smin || s < 1) return no(why, "no square window of a side of 1 or more fits the domain");
  if ((long long)d.cmax - d.cmin < s * ratio) s = ((long long)d.cmax - d.cmin) / ratio;
  wx = s * ratio;
  t->a = t->b = s;
  if (room(d, *t) < wx) return no(why, "its span does not fit the domain's coordinates");
  long long n = std::min<long long>(d.nmax, (s + 1) * (wx + 1));
  if (n < d.nmin) return no(why, "the domain's least count does not fit in one window");
  if (n < 2) return no(why, "a drawn set needs 2 points or more");
  rng r{seed};
  long long o = clamp(0, d.cmin, coordtop(d, s, s) - wx);
  std::vector<long long> base(s + 1);
  for (long long& v : base) v = (long long)r.below(wx + 1);
  // Points that share a y are j steps apart, a step prime to the width: distinct while j <= wx.
  long long step = (wx + 1) % 7919 ? 7919 : 1;
  std::vector<std::pair<int, int>>& p = t->pts;
  for (long long i = 0; i < n; i++)
    p.push_back({(int)((base[i % (s + 1)] + i / (s + 1) % (wx + 1) * step) % (wx + 1) + o), (int)(i % (s + 1) + o)});
  for (size_t i = p.size(); i > 1; i--) std::swap(p[i - 1], p[r.below(i)]);
  return true;
}

// Two points that the rectangle of sides (long, short) covers only unturned, placed where one
// of them plus or less the long side leaves 32 bits: along y with ony, at d's top with high.
bool wrap(const domain& d, bool ony, bool high, testjob* t, std::string* why) {
  long long lo = d.smin, big = sidecap(d, lo);
  if (big <= lo) return no(why, "it needs two side lengths");
  long long gap = lo + 1;  // more than the short side, no more than the long one
  long long top = coordtop(d, big, lo), u, v;
  if (high) {
    v = top, u = v - gap;
    if (u + big <= INT_MAX) return no(why, "no coordinate plus the longest side leaves 32 bits");
  } else {
    u = d.cmin, v = u + gap;
    if (u - big >= INT_MIN) return no(why, "no coordinate less the longest side leaves 32 bits");
  }
  if (u < d.cmin || v > top) return no(why, "its two points do not fit the domain's coordinates");
  if (d.nmin > 2 || d.nmax < 2) return no(why, "its 2 points are not a count of the domain's");
  long long c = clamp(0, d.cmin, top);
  t->pts = ony ? std::vector<std::pair<int, int>>{{(int)c, (int)u}, {(int)c, (int)v}}
               : std::vector<std::pair<int, int>>{{(int)u, (int)c}, {(int)v, (int)c}};
  t->a = ony ? lo : big, t->b = ony ? big : lo;
  return true;
}

bool nopoints(const domain& d, uint64_t, testjob* t, std::string* why) {
  // Both ends of the sides, where they fit together.
  return sides(d, d.smin, sidetop(d), t, why) && hand(d, {}, t, why);
}
bool nopointsturned(const domain& d, uint64_t, testjob* t, std::string* why) {
  return sides(d, sidetop(d), d.smin, t, why) && hand(d, {}, t, why);
}
bool onepoint(const domain& d, uint64_t, testjob* t, std::string* why) {
  return sides(d, 3, 3, t, why) && hand(d, {{0, 0}}, t, why);
}
// The corners of a p-by-q rectangle, p < q, with the sides either way round.
bool frame(const domain& d, bool turned, testjob* t, std::string* why) {
  if (!sides(d, 3, 5, t, why)) return false;
  long long p = t->a, q = t->b;
  if (p >= q) (p + 2 <= sidecap(d, p) ? q = p + 2 : p = q - 1);
  if (p < d.smin) return no(why, "it needs two side lengths");
  t->a = turned ? q : p, t->b = turned ? p : q;
  return hand(d, {{p, q}, {0, 0}, {p, 0}, {0, q}}, t, why);
}
bool framed(const domain& d, uint64_t, testjob* t, std::string* why) { return frame(d, false, t, why); }
bool frameturned(const domain& d, uint64_t, testjob* t, std::string* why) { return frame(d, true, t, why); }
bool diamond(const domain& d, uint64_t, testjob* t, std::string* why) {
  if (!sides(d, 10, 10, t, why)) return false;
  long long s = t->a;
  if (s % 2) s += s + 1 <= sidecap(d, s + 1) ? 1 : -1;
  if (s < 2 || s < d.smin) return no(why, "it needs an even side of 2 or more");
  t->a = t->b = s;
  long long h = s / 2;
  return hand(d, {{h, 0}, {0, h}, {2 * h, h}, {h, 2 * h}}, t, why);
}
// Two points one above the other that only the unturned rectangle covers, and a third far
// off: at the first left edge, or at the last.
bool edge(const domain& d, bool last, testjob* t, std::string* why) {
  long long a = d.smin, b = a + 1;
  if (b > sidecap(d, a)) return no(why, "it needs side lengths of " + std::to_string(a) + " and " + std::to_string(b));
  t->a = a, t->b = b;
  // Far off at 100, or as far as a narrow domain's coordinates reach: past both windows.
  long long far = std::max(std::min(100LL, room(d, *t)), b + 2);
  return hand(d, {{last ? far : 0, b}, {0, 0}, {far, 0}}, t, why);
}
bool firstedge(const domain& d, uint64_t, testjob* t, std::string* why) { return edge(d, false, t, why); }
bool lastedge(const domain& d, uint64_t, testjob* t, std::string* why) { return edge(d, true, t, why); }
bool sideszero(const domain& d, uint64_t seed, testjob* t, std::string* why) {
  if (d.smin > 0) return no(why, "the side lengths are at least " + std::to_string(d.smin));
  return drawn(d, seed, uniform, 300, 0, 19, 0, 0, 0, false, t, why);
}
bool smallrandom(const domain& d, uint64_t seed, testjob* t, std::string* why) {
  return drawn(d, seed, uniform, 60, 0, 30, 4, 7, 0, false, t, why);
}
bool columned(const domain& d, uint64_t seed, testjob* t, std::string* why) {
  return drawn(d, seed, columns, 2000, -10000, 10000, 100, 300, 40, false, t, why);
}
bool rowed(const domain& d, uint64_t seed, testjob* t, std::string* why) {
  return drawn(d, seed, rows, 2000, -10000, 10000, 100, 300, 40, false, t, why);
}
bool atlimits(const domain& d, uint64_t seed, testjob* t, std::string* why) {
  return drawn(d, seed, limits, 200, 0, 30, 0, 0, 0, false, t, why);
}
// The largest side that leaves a coordinate, with its window's far side at the top.
bool limitsides(const domain& d, uint64_t, testjob* t, std::string* why) {
  long long b = d.smin, a = sidecap(d, b);
  if (!d.wide) a = std::min<long long>(a, (long long)INT_MAX - d.cmin);
  if (a < d.smin) return no(why, "no side of the domain leaves a coordinate");
  t->a = a, t->b = b;
  long long top = coordtop(d, a, b), lo = d.cmin, y = clamp(0, lo, top);
  for (long long x : {top, lo, lo + 1, lo + a, top - 1})
    if (x >= lo && x <= top && (long long)t->pts.size() < d.nmax) t->pts.push_back({(int)x, (int)y});
  std::sort(t->pts.begin(), t->pts.end());
  t->pts.erase(std::unique(t->pts.begin(), t->pts.end()), t->pts.end());
  if (t->pts.empty() || (long long)t->pts.size() < d.nmin) return no(why, "its points are not a count of the domain's");
  std::swap(t->pts.front(), t->pts.back());
  return true;
}
bool mid(const domain& d, uint64_t seed, testjob* t, std::string* why) {
  return drawn(d, seed, uniform, d.nmax, -100000, 100000, 1000, 3000, 0, false, t, why);
}
bool dense(const domain& d, uint64_t seed, testjob* t, std::string* why) {
  return drawn(d, seed, uniform, d.nmax, -90000, 90000, 40000, 50000, 0, true, t, why);
}
bool onewindow(const domain& d, uint64_t seed, testjob* t, std::string* why) { return spread(d, seed, bigside, bigside, t, why); }
bool twowindows(const domain& d, uint64_t seed, testjob* t, std::string* why) {
  return spread(d, seed, bigside, 2 * bigside, t, why);
}
bool repeatcounts(const domain& d, uint64_t, testjob* t, std::string* why) {
  return sides(d, 1, 1, t, why) && hand(d, {{5, 5}, {0, 0}, {0, 0}}, t, why);
}
bool repeatstop(const domain& d, uint64_t, testjob* t, std::string* why) {
  if (d.smin > 0) return no(why, "the side lengths are at least " + std::to_string(d.smin));
  return sides(d, 0, 0, t, why) && hand(d, {{2, 2}, {0, 0}, {2, 2}, {1, 1}}, t, why);
}
bool manyrepeats(const domain& d, uint64_t seed, testjob* t, std::string* why) {
  return drawn(d, seed, repeats, 5000, -1000, 1000, 20, 30, 0, false, t, why);
}
bool wrapxlowcase(const domain& d, uint64_t, testjob* t, std::string* why) { return wrap(d, false, false, t, why); }
bool wrapylowcase(const domain& d, uint64_t, testjob* t, std::string* why) { return wrap(d, true, false, t, why); }
bool wrapxhighcase(const domain& d, uint64_t, testjob* t, std::string* why) { return wrap(d, false, true, t, why); }
bool wrapyhighcase(const domain& d, uint64_t, testjob* t, std::string* why) { return wrap(d, true, true, t, why); }

bool needed(const domain&) { return false; }
bool norepeats(const domain& d) { return !d.repeats; }
bool nowrapbelow(const domain& d) { return !wrapsbelow(d); }
bool nowrapabove(const domain& d) { return !wrapsabove(d); }

}  // namespace

bool wrapsbelow(const domain& d) { return d.nmax >= 2 && (long long)d.cmin - sidecap(d, d.smin) < INT_MIN; }
bool wrapsabove(const domain& d) { return d.nmax >= 2 && (long long)d.cmax + sidecap(d, d.smin) > INT_MAX && d.wide; }

const testcase cases[] = {
    {"01-no-points", "a count of 0: catches a crash on a job without points", nopoints, needed},
    {"02-one-point", "a count of 1", onepoint, needed},
    {"03-frame", "a point at each corner: catches each border left open, and only the turned rectangle", framed, needed},
    {"04-frame-turned", "the frame with the sides swapped: catches only the unturned rectangle", frameturned, needed},
    {"05-diamond", "a best with no point at a corner: catches only corners at points", diamond, needed},
    {"06-first-edge", "the best only at the sweep's first left edge", firstedge, needed},
    {"07-last-edge", "the best only at the sweep's last left edge", lastedge, needed},
    {"08-sides-zero", "both sides 0: a best of 1 with many points", sideszero, needed},
    {"09-small-random", "a few points, not in x order", smallrandom, needed},
    {"10-columns", "points on few distinct x", columned, needed},
    {"11-rows", "points on few distinct y", rowed, needed},
    {"12-limits", "points at both ends of the coordinates, sides at their least", atlimits, needed},
    {"13-limits-sides", "the largest side, with its far side at the largest coordinate", limitsides, needed},
    {"14-mid", "the most points, a few in a window", mid, needed},
    {"15-dense", "the most points, thousands in a window", dense, needed},
    {"16-one-window", "the most points in one window, every y distinct that fits: best = n", onewindow, needed},
    {"17-two-windows", "the most points over two windows' width: half in each window", twowindows, needed},
    {"18-repeat-counts", "a repeated point that changes the count (--repeats)", repeatcounts, norepeats},
    {"19-repeat-stop", "more points in a later window than (a + 1)(b + 1) (--repeats)", repeatstop, norepeats},
    {"20-repeats", "many repeated points (--repeats)", manyrepeats, norepeats},
    {"21-wrap-x-low", "x less the long side below -2147483648: catches it in 32 bits", wrapxlowcase, nowrapbelow},
    {"22-wrap-y-low", "y less the long side below -2147483648: catches it in 32 bits", wrapylowcase, nowrapbelow},
    {"23-wrap-x-high", "x plus the long side above 2147483647: catches it in 32 bits", wrapxhighcase, nowrapabove},
    {"24-wrap-y-high", "y plus the long side above 2147483647: catches it in 32 bits", wrapyhighcase, nowrapabove},
    {"27-no-points-turned", "a count of 0 with the sides of 01-no-points swapped: the largest a", nopointsturned, needed},
};
const int ncases = sizeof cases / sizeof cases[0];

namespace {

// The domains on which a plant is right: no count or distinct y past what its type holds, no
// sum that leaves 32 bits, a point in every job, square windows, or no repeated point.
bool counts16(const domain& d) { return d.nmax <= 32767; }
bool ys15(const domain& d) { return d.nmax <= 32768 || (long long)d.cmax - d.cmin < 32768; }
bool points50000(const domain& d) { return d.nmax <= 50000; }
// One point suffices to catch a wrap, so these hold with any count.
bool sumsbelow(const domain& d) { return d.nmax == 0 || (long long)d.cmin - sidecap(d, d.smin) >= INT_MIN; }
bool sumsabove(const domain& d) { return d.nmax == 0 || !d.wide || (long long)d.cmax + sidecap(d, d.smin) <= INT_MAX; }
bool somepoint(const domain& d) { return d.nmin >= 1; }
bool onesquare(const domain& d) { return d.smin == d.smax; }
bool distinctpoints(const domain& d) { return !d.repeats; }
bool within1000(const domain& d) { return d.nmax == 0 || (d.cmin >= -1000 && d.cmax <= 1000); }
// A slow plant's cost on the worst job of d, by the model of slowcost(): each orientation, a
// left edge at every point, every point in its window.
double worstcost(const domain& d, int need) {
  double n = d.nmax;
  return 2 * n * (need == slowgrid ? 2 * n * 0.72e-9 : n * std::log2(n + 1) * 2e-9);
}
bool gridfast(const domain& d) { return worstcost(d, slowgrid) <= 0.05; }
bool rescanfast(const domain& d) { return worstcost(d, slowrescan) <= 0.05; }

}  // namespace

const std::vector<plant> plants = {
    {"straight-only", "wrong_answer", "STRAIGHT_ONLY", "only a along x", {"04-frame-turned"}, anyjob, onesquare},
    {"turned-only", "wrong_answer", "TURNED_ONLY", "only b along x", {"03-frame"}, anyjob, onesquare},
    {"open-left", "wrong_answer", "OPEN_LEFT", "no point on the left side counted", {"03-frame"}},
    {"open-right", "wrong_answer", "OPEN_RIGHT", "no point on the right side counted", {"03-frame"}},
    {"open-bottom", "wrong_answer", "OPEN_BOTTOM", "no point on the bottom side counted", {"03-frame"}},
    {"open-top", "wrong_answer", "OPEN_TOP", "no point on the top side counted", {"03-frame"}},
    {"corner-at-point", "wrong_answer", "CORNER_AT_POINT", "only rectangles with a corner at a point", {"05-diamond"}},
    {"skip-first-edge", "wrong_answer", "SKIP_FIRST_EDGE", "the first left edge not evaluated", {"06-first-edge"}},
    {"skip-last-edge", "wrong_answer", "SKIP_LAST_EDGE", "the last left edge not evaluated", {"07-last-edge"}},
    {"presorted", "wrong_answer", "PRESORTED", "the points taken as sorted by x",
     {"09-small-random", "10-columns", "14-mid"}, unsorted},
    {"count-16-bits", "wrong_answer", "COUNT_16_BITS", "counts in 16 bits", {}, best16, counts16},
    {"tree-2-15-values", "run_time_error", "TREE_2_15_VALUES", "a tree sized for 2^15 distinct y values", {}, manyy, ys15},
    {"array-50000-points", "run_time_error", "ARRAY_50000_POINTS", "arrays sized for 50000 points", {}, over50000, points50000},
    {"crash-no-points", "run_time_error", "CRASH_NO_POINTS", "a crash on a job without points", {"01-no-points"}, anyjob, somepoint},
    {"window-rescan", "time_limit_exceeded", "WINDOW_RESCAN", "O(n k): each window's points sorted anew", {}, slowrescan, rescanfast},
    {"grid-per-edge", "time_limit_exceeded", "GRID_PER_EDGE", "O(n^2): every top edge counted at every left edge", {},
     slowgrid, gridfast},
    {"repeats-once", "wrong_answer", "REPEATS_ONCE", "a repeated point counted once", {"18-repeat-counts"}, anyjob, distinctpoints},
    {"unguarded-stop", "wrong_answer", "UNGUARDED_STOP", "stops at (a + 1)(b + 1) points without a guard",
     {"19-repeat-stop"}, anyjob, distinctpoints},
    {"wrap-x-minus", "wrong_answer", "WRAP_X_MINUS", "x less the side in 32 bits", {"21-wrap-x-low"}, wrapxlow, sumsbelow},
    {"wrap-y-minus", "wrong_answer", "WRAP_Y_MINUS", "y less the side in 32 bits", {"22-wrap-y-low"}, wrapylow, sumsbelow},
    {"wrap-x-plus", "wrong_answer", "WRAP_X_PLUS", "x plus the side in 32 bits", {"23-wrap-x-high"}, wrapxhigh, sumsabove},
    {"wrap-y-plus", "wrong_answer", "WRAP_Y_PLUS", "y plus the side in 32 bits", {"24-wrap-y-high"}, wrapyhigh, sumsabove},
    {"small-coords", "run_time_error", "SMALL_COORDS", "a grid of the coordinates from -1000 to 1000 only", {}, beyond1000,
     within1000},
};

const randomtest randoms[] = {
    {"25-random-small", "a few points crowded into a small span"},
    {"26-random", "a few hundred points, some windows full"},
};
const int nrandoms = sizeof randoms / sizeof randoms[0];

bool randomspec(int k, const domain& d, genspec* g, std::string* why) {
  static const long long want[][4] = {{8, 5, 2, 1}, {200, 60, 6, 10}};  // count, span, sides
  if (k < 0 || k >= nrandoms) return no(why, "no such test");
  testjob t;
  if (!sides(d, want[k][2], want[k][3], &t, why)) return false;
  long long span = std::min(want[k][1], room(d, t));
  // One coordinate value still holds a set where points may repeat: all of them at one place.
  if (span < 0 || (span == 0 && !d.repeats)) return no(why, "the domain's coordinates leave no room for a drawn set");
  // At one place, the repeats shape draws one point and stands it twice.
  long long n = std::min(clamp(want[k][0], d.nmin, d.nmax), span ? (span + 1) * (span + 1) / 2 : 2LL);
  if (n < d.nmin || n < 2) return no(why, "the domain's counts leave no room for a drawn set");
  *g = genspec();
  g->shape = d.repeats ? repeats : uniform;
  g->n = (int)n, g->a = t.a, g->b = t.b;
  g->lo = clamp(0, d.cmin, coordtop(d, t.a, t.b) - span), g->hi = g->lo + span;
  return genfit(g, d, why);
}

namespace {

long long distincty(const testjob& t) {
  std::vector<int> ys;
  for (auto [x, y] : t.pts) ys.push_back(y);
  std::sort(ys.begin(), ys.end());
  return std::unique(ys.begin(), ys.end()) - ys.begin();
}

}  // namespace

// A window's points counted or sorted at each distinct x, in either orientation, and for the
// grid every distinct y at each distinct x too.
double slowcost(const testjob& t, int need) {
  std::vector<std::pair<long long, long long>> p(t.pts.begin(), t.pts.end());
  std::sort(p.begin(), p.end());
  double m = (double)distincty(t), units = 0;
  for (long long w : {t.a, t.b})
    for (size_t l = 0, r = 0; l < p.size(); l++) {
      if (l > 0 && p[l].first == p[l - 1].first) continue;
      while (r < p.size() && p[r].first <= p[l].first + w) r++;
      double k = (double)(r - l);
      units += need == slowgrid ? k + m : k * std::log2(k + 1);
    }
  return units * (need == slowgrid ? 0.72e-9 : 2e-9);
}

bool catches(const plant& p, const testjob& t, int best, double slow, std::string* why) {
  long long n = t.pts.size(), side = std::max(t.a, t.b);
  auto any = [&](bool ony, bool high) {
    for (auto [x, y] : t.pts) {
      long long v = ony ? y : x;
      if (high ? v + side > INT_MAX : v - side < INT_MIN) return true;
    }
    return false;
  };
  switch (p.need) {
    case best16: return best > 32767 || (*why = "no test has a best count above 32767", false);
    case manyy: return distincty(t) > 32768 || (*why = "no test has more than 32768 distinct y values", false);
    case unsorted:
      for (size_t i = 1; i < t.pts.size(); i++)
        if (t.pts[i].first < t.pts[i - 1].first) return true;
      return *why = "no test lists its points out of x order", false;
    case over50000: return n > 50000 || (*why = "no test has more than 50000 points", false);
    case slowgrid:
    case slowrescan:
      return slowcost(t, p.need) >= slow ||
             (*why = "no test makes it run " + std::to_string(slow).substr(0, 4) + " s, past the limit and margin", false);
    case wrapxlow: return any(false, false) || (*why = "no x less the longer side leaves 32 bits", false);
    case wrapylow: return any(true, false) || (*why = "no y less the longer side leaves 32 bits", false);
    case wrapxhigh: return any(false, true) || (*why = "no x plus the longer side leaves 32 bits", false);
    case wrapyhigh: return any(true, true) || (*why = "no y plus the longer side leaves 32 bits", false);
    case beyond1000:
      for (auto [x, y] : t.pts)
        if (std::abs((long long)x) > 1000 || std::abs((long long)y) > 1000) return true;
      return *why = "no test has a coordinate beyond -1000 to 1000", false;
  }
  return true;
}

int casenamed(const std::string& name) {
  for (int k = 0; k < ncases; k++)
    if (name == cases[k].name) return k;
  return -1;
}

bool makecase(int k, const domain& d, uint64_t seed, testjob* t, std::string* why) {
  *t = testjob();
  if (k < 0 || k >= ncases) return no(why, "no such case");
  if (cases[k].needless == norepeats && !d.repeats) return no(why, "points may not repeat: give --repeats");
  // Each case draws from a seed of its own, so that one case's change leaves the others alone.
  if (!cases[k].make(d, seed ^ (0x9E3779B97F4A7C15ULL * (uint64_t)(k + 1)), t, why)) return false;
  std::string text = jobtext(t->pts, t->a, t->b);
  int a, b;
  fault f;
  std::unique_ptr<points> p(new points);  // 2 MB, left unset: strict fills what it reads
  if (strict(text.data(), text.size(), d, *p, &a, &b, &f) != valid) return no(why, f.what);
  return true;
}
