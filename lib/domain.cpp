/*
 * Turns command-line options into a domain and answers questions about it. domainargs::take stores
 * each option in d, and done, run after the last one, settles the count's default and hands out a
 * copy. sidetop, coordtop and productfits hold the rules on sums and the product, which wide
 * switches off; sidesfit and meetable build on productfits, and meetable on coordtop too.
 */
#include "domain.h"

#include <algorithm>

#include "cli.h"
#include "points.h"

namespace {

// Eight keys from 0x200 up stay below the generator's own, which start at 0x300, so the two tables
// can be joined.
enum { nminkey = domainkey, nmaxkey, cminkey, cmaxkey, sminkey, smaxkey, repeatskey, widekey };

}  // namespace

const option domainopts[] = {{"n-min", required_argument, nullptr, nminkey},
                             {"n-max", required_argument, nullptr, nmaxkey},
                             {"coord-min", required_argument, nullptr, cminkey},
                             {"coord-max", required_argument, nullptr, cmaxkey},
                             {"side-min", required_argument, nullptr, sminkey},
                             {"side-max", required_argument, nullptr, smaxkey},
                             {"repeats", no_argument, nullptr, repeatskey},
                             {"wide", no_argument, nullptr, widekey},
                             {nullptr, 0, nullptr, 0}};

const char domainusage[] =
    "  --n-min N, --n-max N      the count, 0 to 65533 by default; --n-max at most 102400\n"
    "  --coord-min V, --coord-max V   each coordinate, -2147483648 to 2147483647 by default\n"
    "  --side-min V, --side-max V     each side length, 0 to 2147483647 by default\n"
    "  --repeats                 a point may stand more than once\n"
    "  --wide                    the solver's whole domain: up to 102400 points unless\n"
    "                            --n-max, and no rule on the sums and the product\n";

// A bad value also returns true, since the key was a domain option: the caller must look at *why,
// and the field keeps its old value.
bool domainargs::take(int key, const char* v, std::string* why) {
  struct bound {
    int key;
    const char* opt;
    int* at;
    long long lo, hi;
  } const bounds[] = {{nminkey, "--n-min", &d.nmin, 0, maxn},         {nmaxkey, "--n-max", &d.nmax, 0, maxn},
                      {cminkey, "--coord-min", &d.cmin, INT_MIN, INT_MAX}, {cmaxkey, "--coord-max", &d.cmax, INT_MIN, INT_MAX},
                      {sminkey, "--side-min", &d.smin, 0, INT_MAX},    {smaxkey, "--side-max", &d.smax, 0, INT_MAX}};
  if (key == repeatskey) return d.repeats = true;
  if (key == widekey) return d.wide = true;
  for (const bound& b : bounds) {
    if (b.key != key) continue;
    long long m;
    if (!wholenumber(v, b.lo, b.hi, &m)) {
      *why = std::string(b.opt) + ": '" + v + "' is not a whole number from " + std::to_string(b.lo) + " to " +
             std::to_string(b.hi);
      return true;
    }
    *b.at = (int)m;
    // Or-ed, so that an option after --n-max does not clear it.
    nset |= key == nmaxkey;
    return true;
  }
  return false;
}

bool domainargs::done(domain* out, std::string* why) {
  *out = d;
  // Settled only now, so --wide and --n-max may come in either order.
  if (d.wide && !nset) out->nmax = maxn;
  if (out->nmin > out->nmax || out->cmin > out->cmax || out->smin > out->smax)
    return *why = "a lower bound is above its upper bound", false;
  return true;
}

domain solvers() {
  domain d;
  d.wide = d.repeats = true;
  // Raised by hand, since done does not run here and wide alone leaves the default of 65533.
  d.nmax = maxn;
  return d;
}

long long sidetop(const domain& d) { return d.wide ? d.smax : std::min(d.smax, INT_MAX - 1); }

// Without wide, sides 100 and 7 leave at most 2147483547. The result can fall below d.cmin, so
// callers must test for that.
long long coordtop(const domain& d, long long a, long long b) {
  return d.wide ? d.cmax : std::min<long long>(d.cmax, INT_MAX - std::max(a, b));
}

// Formed in 64 bits, where two sides of 2147483647 give 2^62.
bool productfits(const domain& d, long long a, long long b) { return d.wide || (a + 1) * (b + 1) <= INT_MAX; }

bool sidesfit(const domain& d, long long a, long long b, std::string* why) {
  for (long long s : {a, b})
    if (s < d.smin || s > d.smax) {
      *why = "the side length " + std::to_string(s) + " is " + (s < d.smin ? "below " : "above ") +
             std::to_string(s < d.smin ? d.smin : d.smax);
      return false;
    }
  if (!productfits(d, a, b)) {
    *why = "the side lengths give (a + 1)(b + 1) = " + std::to_string((a + 1) * (b + 1)) +
           ", above 2147483647 (--wide allows it)";
    return false;
  }
  return true;
}

bool meetable(const domain& d, std::string* why) {
  // The least sides leave the most room for the rest.
  long long a = d.smin, top = coordtop(d, a, a), room = top - d.cmin + 1;
  // The sides stand even in a file without points, so this comes before the test of nmin. A least
  // side of 46340 fails, as 46341 squared is 2147488281; 46339 passes.
  if (!productfits(d, a, a))
    return *why = "no side lengths of " + std::to_string(a) + " or more keep (a + 1)(b + 1) at most 2147483647", false;
  if (d.nmin == 0) return true;
  if (room < 1)
    return *why = "no coordinate of " + std::to_string(d.cmin) + " or more plus the side length " + std::to_string(a) +
                  " is at most 2147483647", false;
  // room can reach 2^32, whose square overflows 64 bits, hence double. Coordinates 0 to 9 make 100
  // points, so a least count of 101 fails.
  if (!d.repeats && (double)room * (double)room < d.nmin)
    return *why = "the coordinates hold fewer than " + std::to_string(d.nmin) + " distinct points (--repeats allows more)",
           false;
  return true;
}

// Comparing bounds is enough: once in is no looser in either flag, the rules on sums and the
// product are the same in both, or out has none.
bool narrows(const domain& in, const domain& out, std::string* why) {
  auto above = [&](const char* what, long long v, long long bound) {
    return *why = std::string(what) + " " + std::to_string(v) + " is above the package's " + std::to_string(bound), false;
  };
  auto below = [&](const char* what, long long v, long long bound) {
    return *why = std::string(what) + " " + std::to_string(v) + " is below the package's " + std::to_string(bound), false;
  };
  if (in.repeats && !out.repeats) return *why = "--repeats: the package's points are distinct", false;
  if (in.wide && !out.wide) return *why = "--wide: the package keeps the rule on sums and the product", false;
  if (in.nmin < out.nmin) return below("the least count", in.nmin, out.nmin);
  if (in.nmax > out.nmax) return above("the most points", in.nmax, out.nmax);
  if (in.cmin < out.cmin) return below("the least coordinate", in.cmin, out.cmin);
  if (in.cmax > out.cmax) return above("the largest coordinate", in.cmax, out.cmax);
  if (in.smin < out.smin) return below("the least side length", in.smin, out.smin);
  if (in.smax > out.smax) return above("the largest side length", in.smax, out.smax);
  return true;
}
