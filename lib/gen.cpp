// Draws with splitmix64, so a seed names the same job whatever the standard library.
#include "gen.h"

#include "cli.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

const shape shapes[] = {
    {"uniform", "distinct points over lo..hi", 0, false, false, 0, 0, false},
    {"columns", "distinct points on --lines distinct x", 'x', false, false, 0, 0, false},
    {"rows", "distinct points on --lines distinct y", 'y', false, false, 0, 0, false},
    {"repeats", "points that stand twice or more, over lo..hi (--repeats)", 0, false, true, 0, 0, false},
    {"limits", "distinct points within hi - lo of the domain's two ends", 0, true, false, 0, 0, false},
    {"clustered", "distinct points in --clusters boxes, 2 --spread wide, around centres over lo..hi", 0, false, false,
     50, 200, false},
    {"gaussian", "distinct points normally spread, deviation --spread, around --clusters centres over lo..hi", 0,
     false, false, 50, 100, true},
};
const int nshapes = sizeof shapes / sizeof shapes[0];

double cellsof(const shape& s, long long span, long long lines) {
  double vals = (double)(s.ends ? 2 : 1) * (double)(span + 1);
  return s.lines ? vals * (double)lines : vals * vals;
}

namespace {

// The casts to 32 bits keep a negative y from spreading its sign over x: (0, -1) gives
// 0x00000000FFFFFFFF.
uint64_t key(long long x, long long y) { return (uint64_t)(uint32_t)x << 32 | (uint32_t)y; }

}  // namespace

namespace {

// About a standard normal value: the sum of 12 uniform values less 6 (Irwin and Hall), in
// arithmetic that every platform does alike, and within 6 of 0.
double normal(rng& r) {
  uint64_t sum = 0;
  for (int k = 0; k < 12; k++) sum += r.next() >> 32;
  return ((double)sum - 6.0 * 4294967296.0) / 4294967296.0;
}

// The clustered shapes' points: each drawn around a centre taken at random, within the range
// (a spread wider than the range is the range's), and drawn again where it falls outside the
// range or stands already. The draws are bounded, so that clusters too small end in a refusal,
// not a hang.
bool clusterpoints(const genspec& g, const shape& s, rng& r, std::vector<std::pair<int, int>>* pts, std::string* why) {
  int k = g.clusters ? g.clusters : s.clusters;
  long long span = g.hi - g.lo, spread = std::min(g.spread ? g.spread : std::max(1LL, span / s.spreadof), span + 1);
  double side = std::min((double)span + 1, 2.0 * (double)spread + 1);
  if ((double)g.n > ((double)span + 1) * ((double)span + 1)) return *why = "the range holds fewer distinct points than that", false;
  if ((double)g.n > 0.25 * k * side * side) return *why = "the clusters hold fewer distinct points than that", false;
  std::vector<std::pair<long long, long long>> centres(k);
  for (auto& c : centres) c = {r.in(g.lo, g.hi), r.in(g.lo, g.hi)};
  auto near = [&](long long c) {
    if (s.gauss) return c + (long long)std::llround(normal(r) * (double)spread);
    return r.in(std::max(g.lo, c - spread), std::min(g.hi, c + spread));
  };
  std::unordered_set<uint64_t> seen;
  for (long long tries = 0; (int)pts->size() < g.n; tries++) {
    if (tries > 64LL * g.n + 4096) return *why = "the clusters hold fewer distinct points than that", false;
    auto [cx, cy] = centres[r.below(centres.size())];
    long long x = near(cx), y = near(cy);
    if (x >= g.lo && x <= g.hi && y >= g.lo && y <= g.hi && seen.insert(key(x, y)).second) pts->push_back({(int)x, (int)y});
  }
  return true;
}

}  // namespace

bool genpoints(const genspec& g, std::vector<std::pair<int, int>>* pts, std::string* why) {
  pts->clear();
  if (g.n < 0) return *why = "the count is negative", false;
  if (g.lo > g.hi || g.lo < INT_MIN || g.hi > INT_MAX) return *why = "the range must lie within 32 bits, lo <= hi", false;
  if (g.spread < 0) return *why = "--spread must not be negative", false;
  rng r{g.seed};
  const shape& s = shapes[g.shape];
  if (s.clusters) return clusterpoints(g, s, r, pts, why);
  long long span = g.hi - g.lo;
  if (s.ends && 2 * (span + 1) > g.top - g.bottom + 1)
    return *why = std::string(s.name) + " needs 2(hi - lo + 1) coordinates between its ends", false;
  // Coordinates within span of either end, or in lo..hi.
  auto coord = [&]() {
    if (!s.ends) return r.in(g.lo, g.hi);
    return r.next() & 1 ? g.top - r.in(0, span) : g.bottom + r.in(0, span);
  };
  std::vector<long long> xs, ys;  // the few lines of x or of y
  if (s.lines) {
    if (g.lines < 1 || g.lines - 1 > span) return *why = "the lines do not fit the range", false;
    std::unordered_set<long long> seen;
    std::vector<long long>& v = s.lines == 'x' ? xs : ys;
    while ((int)v.size() < g.lines) {
      long long c = coord();
      if (seen.insert(c).second) v.push_back(c);
    }
  }
  // Every distinct point that can be drawn: a coordinate's values times the other's.
  long long vals = (s.ends ? 2 : 1) * (span + 1);
  long long nx = xs.empty() ? vals : g.lines, ny = ys.empty() ? vals : g.lines;
  double cells = cellsof(s, span, g.lines);
  int want = s.twice ? (g.n + 1) / 2 : g.n;
  if (want > cells) return *why = "the range holds fewer distinct points than that", false;
  if (want <= cells / (s.ends ? 4 : 2)) {
    // Drawn at random, repeats skipped: quick while most draws are new.
    std::unordered_set<uint64_t> seen;
    while ((int)pts->size() < want) {
      long long x = xs.empty() ? coord() : xs[r.below(xs.size())];
      long long y = ys.empty() ? coord() : ys[r.below(ys.size())];
      if (seen.insert(key(x, y)).second) pts->push_back({(int)x, (int)y});
    }
  } else {
    // Most cells wanted: Floyd's sample of want distinct cell numbers, in a drawn order.
    // Here cells < 4 * want, so the numbers fit in 64 bits.
    long long total = nx * ny;
    std::unordered_set<long long> taken;
    std::vector<long long> picks;
    for (long long j = total - want; j < total; j++) {
      long long t = (long long)r.below((uint64_t)j + 1);
      if (!taken.insert(t).second) taken.insert(t = j);  // no number so far is j
      picks.push_back(t);
    }
    for (size_t i = picks.size(); i > 1; i--) std::swap(picks[i - 1], picks[r.below(i)]);
    auto value = [&](long long i) {
      if (!s.ends) return g.lo + i;
      return i <= span ? g.bottom + i : g.top - (i - span - 1);
    };
    for (long long c : picks) {
      long long i = c / ny, k = c % ny;
      pts->push_back({(int)(xs.empty() ? value(i) : xs[i]), (int)(ys.empty() ? value(k) : ys[k])});
    }
  }
  if (s.twice) {
    // The rest are copies of the drawn points, taken one or two apart, then all are shuffled.
    for (int k = 0; (int)pts->size() < g.n; k = (k + 1 + (int)r.below(2)) % want) pts->push_back((*pts)[k]);
    for (size_t i = pts->size(); i > 1; i--) std::swap((*pts)[i - 1], (*pts)[r.below(i)]);
  }
  return true;
}

const char genshorts[] = "n:a:b:";

namespace {

enum { lokey = 0x300, hikey, shapekey, lineskey, clusterskey, spreadkey };

}  // namespace

const option genopts[] = {{"lo", required_argument, nullptr, lokey},
                          {"hi", required_argument, nullptr, hikey},
                          {"shape", required_argument, nullptr, shapekey},
                          {"lines", required_argument, nullptr, lineskey},
                          {"clusters", required_argument, nullptr, clusterskey},
                          {"spread", required_argument, nullptr, spreadkey},
                          {nullptr, 0, nullptr, 0}};

bool genoption(int key, const char* v, genspec* g, std::string* why) {
  long long m;
  auto need = [&](const char* opt, long long lo, long long hi, const char* what) {
    if (wholenumber(v, lo, hi, &m)) return true;
    *why = std::string(opt) + ": '" + v + "' is not " + what;
    return false;
  };
  switch (key) {
    case 'n':
      if (need("-n", 0, 100000000, "a count from 0 to 100000000")) g->n = (int)m;
      return true;
    case lineskey:
      if (need("--lines", 0, 100000000, "a count from 0 to 100000000")) g->lines = (int)m;
      return true;
    case clusterskey:
      if (need("--clusters", 1, 100000000, "a count from 1 to 100000000")) g->clusters = (int)m;
      return true;
    case spreadkey:
      if (need("--spread", 1, INT_MAX, "a length from 1 to 2147483647")) g->spread = m;
      return true;
    case 'a':
    case 'b':
      if (need(key == 'a' ? "-a" : "-b", 0, INT_MAX, "a side length from 0 to 2147483647")) (key == 'a' ? g->a : g->b) = m;
      return true;
    case lokey:
    case hikey:
      if (need(key == lokey ? "--lo" : "--hi", INT_MIN, INT_MAX, "a 32-bit whole number")) (key == lokey ? g->lo : g->hi) = m;
      return true;
    case shapekey:
      for (int s = 0; s < nshapes; s++)
        if (std::string(v) == shapes[s].name) return g->shape = s, true;
      *why = std::string("unknown shape ") + v;
      return true;
  }
  return false;
}

bool genfit(genspec* g, const domain& d, std::string* why) {
  auto no = [&](const std::string& w) { return *why = w, false; };
  if (g->n < d.nmin || g->n > d.nmax)
    return no("the count " + std::to_string(g->n) + " is " + (g->n < d.nmin ? "below " : "above ") +
              std::to_string(g->n < d.nmin ? d.nmin : d.nmax) + ", the domain's " +
              (g->n < d.nmin ? "least" : "largest") + " count");
  const shape& s = shapes[g->shape];
  if (s.twice && g->n > 1 && !d.repeats) return no(std::string("the shape ") + s.name + " repeats points: give --repeats");
  if (!sidesfit(d, g->a, g->b, why)) return false;
  g->bottom = d.cmin;
  g->top = coordtop(d, g->a, g->b);
  if (g->top < g->bottom) return no("no coordinate fits the domain with these side lengths");
  std::string beyond = d.wide || g->top == d.cmax ? "" : ", 2147483647 less the larger side length";
  if (!s.ends && g->lo < g->bottom)
    return no("--lo " + std::to_string(g->lo) + " is below " + std::to_string(g->bottom) + ", the domain's least coordinate");
  if (!s.ends && g->hi > g->top)
    return no("--hi " + std::to_string(g->hi) + " is above " + std::to_string(g->top) + beyond);
  return true;
}

genspec smallspec(uint64_t seed) {
  rng r{seed};
  auto pick = [&](long long lo, long long hi) { return r.in(lo, hi); };
  genspec g;
  g.seed = seed;
  // Listed here, so that a shape added to the rows leaves every seed's job as it was.
  static const int order[] = {uniform, columns, rows, repeats, limits};
  g.shape = order[seed % (sizeof order / sizeof order[0])];
  long long span = pick(0, 1) ? pick(0, 4) : pick(0, 30);  // small spans crowd the points
  int end = (int)pick(0, 2);                                // near 0, or at either 32-bit end
  g.lo = end == 0 ? -span / 2 : end == 1 ? INT_MIN : INT_MAX - span;
  g.hi = g.lo + span;
  g.lines = (int)pick(1, std::min(span + 1, 4LL));
  g.n = (int)std::min<long long>(pick(1, 12), (long long)cellsof(shapes[g.shape], span, g.lines));
  g.a = pick(0, 1) ? pick(0, 1) : pick(0, span + 2);  // tiny sides make full windows likely
  g.b = pick(0, 1) ? pick(0, 1) : pick(0, span + 2);
  if (seed % 10 == 9) g.a = pick(0, 1) ? INT_MAX : INT_MAX - pick(0, span);
  return g;
}

// Tries a signed number, then an unsigned one, then hashes the text. "-1" and
// "18446744073709551615" name the same seed; the digit test keeps strtoull from wrapping a
// negative number too large for strtoll.
uint64_t seedof(const std::string& text) {
  const char* s = text.c_str();
  char* e;
  errno = 0;
  long long v = std::strtoll(s, &e, 10);
  if (*s && !*e && errno == 0) return (uint64_t)v;
  errno = 0;
  unsigned long long u = std::strtoull(s, &e, 10);
  if (*s >= '0' && *s <= '9' && !*e && errno == 0) return u;
  uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ULL;
  return h;
}

std::string jobtext(const std::vector<std::pair<int, int>>& pts, long long a, long long b) {
  std::string s = std::to_string(pts.size()) + "\n";
  // Two numbers of at most 11 characters, a space and a line feed make 24.
  s.reserve(pts.size() * 24);
  for (auto [x, y] : pts) {
    s += std::to_string(x);
    s += ' ';
    s += std::to_string(y);
    s += '\n';
  }
  return s + std::to_string(a) + " " + std::to_string(b) + "\n";
}
