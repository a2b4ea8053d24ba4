/*
 * Tallies what a set of jobs exercises and compares it with what a domain allows. add() solves one
 * job both ways round and updates the ranges and feature counts; missed() then names the ends not
 * reached and the features at 0 that possible() admits, and summary() prints the same data with
 * that list at its end. Ranges start reversed, low above high, which is how the reports recognise
 * that nothing was added.
 */
#include "reach.h"

#include <algorithm>

#include "job.h"

// In the enum's order, since both are indexed by the same k.
const char* const featurename[reach::features] = {"the best count only with the rectangle turned",
                                                  "the best count only unturned",
                                                  "the best count equals n",
                                                  "the best count is 1 of more than one point",
                                                  "the best count above 32767",
                                                  "more than 32768 distinct y values",
                                                  "points not in x order",
                                                  "a side is 0",
                                                  "a equals b",
                                                  "a window's far side at 2147483647",
                                                  "a repeated point that changes the count"};

bool reach::add(points& p, workspace& ws, int a, int b, int* count) {
  int &n = p.n, *x = p.x, *y = p.y;
  files++;
  nlo = std::min<long long>(nlo, n), nhi = std::max<long long>(nhi, n);
  slo = std::min({slo, (long long)a, (long long)b}), shi = std::max({shi, (long long)a, (long long)b});
  // The order test and the far test need this job's points as read and its own maximum, so both
  // are taken before prepare(). most stays INT_MIN for a job without points.
  long long most = INT_MIN;
  bool sorted = true;
  for (int i = 0; i < n; i++) {
    clo = std::min({clo, (long long)x[i], (long long)y[i]});
    most = std::max({most, (long long)x[i], (long long)y[i]});
    sorted &= i == 0 || x[i - 1] <= x[i];
  }
  chi = std::max(chi, most);
  if (!prepare(p, ws)) return false;
  // Each orientation's own count: orientations() gives the turned one only where it is larger.
  int st, tu, other;
  orientations(p, ws, a, b, &st, &other);
  orientations(p, ws, b, a, &tu, &other);
  int best = std::max(st, tu);
  if (count) *count = best;
  have[turned] += tu > st;
  // A tie adds to neither feature.
  have[straight] += st > tu;
  have[all] += n > 0 && best == n;
  have[one] += n > 1 && best == 1;
  have[above16] += best > 32767;
  have[manyy] += p.uniq > 32768;
  have[unsorted] += !sorted;
  have[zero] += a == 0 || b == 0;
  have[square] += a == b;
  // The sum has 64 bits: a coordinate of 2147483600 with a side of 47 gives exactly 2147483647 and
  // counts.
  have[far] += n > 0 && most + std::max(a, b) >= INT_MAX;
  // The count once every point stands once: x and y are sorted now.
  int m = n > 0 ? 1 : 0;
  for (int i = 1; i < n; i++)
    if (x[i] != x[m - 1] || y[i] != y[m - 1]) x[m] = x[i], y[m] = y[i], m++;
  if (m < n) {
    // n is a reference to p.n, so this shortens the job itself, which must be prepared again
    // before it is solved. Sorted points (1, 1) (1, 1) (2, 5) leave m = 2.
    n = m;
    if (!prepare(p, ws)) return false;
    orientations(p, ws, a, b, &st, &tu);
    have[repeat] += std::max(st, tu) != best;
  }
  return true;
}

bool possible(const domain& d, int k) {
  long long span = (long long)d.cmax - d.cmin;
  switch (k) {
    case reach::turned:
    // Turning matters only with unequal sides, and points that all coincide are covered either
    // way.
    case reach::straight: return d.nmax >= 2 && d.smax > d.smin && span > 0;
    case reach::all: return d.nmax >= 1;
    case reach::one: return d.nmax >= 2 && span > 0;
    case reach::above16: {
      // Distinct points in one window are at most (s + 1)^2, s the larger side or the span.
      long long s = std::min<long long>(d.smax, span);
      // Without repeats, s = 180 allows 181 * 181 = 32761 points, too few, while s = 181 allows
      // 33124.
      return d.nmax > 32767 && (d.repeats || (s + 1) * (s + 1) > 32767);
    }
    // 32769 distinct values need a span of at least 32768.
    case reach::manyy: return d.nmax > 32768 && span >= 32768;
    case reach::unsorted: return d.nmax >= 2 && span > 0;
    case reach::zero: return d.smin == 0;
    case reach::far: return d.nmax >= 1 && d.cmax + sidetop(d) >= INT_MAX;
    case reach::repeat: return d.repeats && d.nmax >= 2;
  }
  // Among the features only square gets here: equal sides are taken as possible in every domain.
  return true;
}

namespace {

// The ends of a range that r reached or not: "count 0" for each missed.
void ends(const char* unit, long long lo, long long hi, long long dlo, long long dhi, std::vector<std::string>* out) {
  // An empty range, lo > hi, misses both ends.
  if (lo > hi || lo != dlo) out->push_back(std::string(unit) + " " + std::to_string(dlo));
  if (lo > hi || hi != dhi) out->push_back(std::string(unit) + " " + std::to_string(dhi));
}

}  // namespace

std::vector<std::string> missed(const reach& r, const domain& d) {
  std::vector<std::string> out;
  ends("count", r.nlo, r.nhi, d.nmin, d.nmax, &out);
  // A domain whose jobs have no points has no coordinates to miss.
  if (d.nmax > 0) ends("coordinate", r.clo, r.chi, d.cmin, coordtop(d, d.smin, d.smin), &out);
  ends("side length", r.slo, r.shi, d.smin, sidetop(d), &out);
  for (int k = 0; k < reach::features; k++)
    if (!r.have[k] && possible(d, k)) out.push_back(featurename[k]);
  return out;
}

std::string summary(const reach& r, const domain& d) {
  std::string s = std::to_string(r.files) + " valid file" + (r.files == 1 ? "" : "s") + "\n";
  char line[200];
  auto range = [&](const char* what, long long lo, long long hi, long long dlo, long long dhi) {
    if (lo > hi)
      std::snprintf(line, sizeof line, "  %-13s none\n", what);
    else
      std::snprintf(line, sizeof line, "  %-13s %lld to %lld; %lld %s, %lld %s\n", what, lo, hi, dlo,
                    lo == dlo ? "reached" : "not reached", dhi, hi == dhi ? "reached" : "not reached");
    s += line;
  };
  range("count", r.nlo, r.nhi, d.nmin, d.nmax);
  range("coordinates", r.clo, r.chi, d.cmin, coordtop(d, d.smin, d.smin));
  range("side lengths", r.slo, r.shi, d.smin, sidetop(d));
  s += "  files with each feature:\n";
  for (int k = 0; k < reach::features; k++) {
    // Without repeats in the domain this feature gets no line, while other impossible ones are
    // listed with a dash.
    if (k == reach::repeat && !d.repeats) continue;
    if (possible(d, k))
      std::snprintf(line, sizeof line, "  %6d  %s\n", r.have[k], featurename[k]);
    else
      std::snprintf(line, sizeof line, "       -  %s (not in the domain)\n", featurename[k]);
    s += line;
  }
  std::string all;
  for (const std::string& m : missed(r, d)) all += (all.empty() ? "" : ", ") + m;
  return s + "not reached: " + (all.empty() ? "nothing" : all) + "\n";
}
