#include "shrink.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "val.h"

namespace {

// One shrinking: the caller's predicate, stop and domain, and how it goes.
struct trial {
  const keeps& holds;
  const stops& stop;
  const domain& d;
  points& room;  // the validator's, for each candidate
  int home;      // where coordinates go: the value of d nearest 0
  shrunk s;

  // Whether it must end, with the reason kept in s.cut.
  bool spent() {
    if (s.cut.empty()) s.cut = stop();
    return !s.cut.empty();
  }
  // Takes cand where it is a valid job of d and keeps the failure; one that is not is not tried.
  bool take(const testjob& cand, testjob& j) {
    std::string text = jobtext(cand.pts, cand.a, cand.b);
    int a, b;
    fault f;
    if (strict(text.data(), text.size(), d, room, &a, &b, &f) != valid) return false;
    s.used++;
    return holds(cand) && (j = cand, true);
  }
};

// The shrinking's passes, each true where it changed j.
// Points deleted by halves, then by quarters, down to one at a time.
bool dropped(trial& t, testjob& j) {
  bool changed = false;
  for (size_t size = std::max<size_t>(1, j.pts.size() / 2); !j.pts.empty() && !t.spent(); size /= 2) {
    for (size_t at = 0; at + size <= j.pts.size() && !t.spent();) {
      testjob cand = j;
      cand.pts.erase(cand.pts.begin() + at, cand.pts.begin() + at + size);
      if (t.take(cand, j))
        changed = true;
      else
        at += size;
    }
    if (size == 1) break;
  }
  return changed;
}

// Each side to the least of the domain, to half, or one less, for as long as one of them holds.
bool lowered(trial& t, testjob& j) {
  bool changed = false;
  const long long least = std::max(0, t.d.smin);
  for (long long testjob::*side : {&testjob::a, &testjob::b})
    for (bool again = true; again && !t.spent();) {
      again = false;
      long long v = j.*side;
      for (long long to : {least, std::max(least, v / 2), v - 1}) {
        if (to < least || to >= v || t.spent()) continue;
        testjob cand = j;
        cand.*side = to;
        if (t.take(cand, j)) {
          changed = again = true;
          break;
        }
      }
    }
  return changed;
}

// The whole job moved so that its least x and y are home.
bool homed(trial& t, testjob& j) {
  if (j.pts.empty() || t.spent()) return false;
  long long lx = INT_MAX, hx = INT_MIN, ly = INT_MAX, hy = INT_MIN;
  for (auto [px, py] : j.pts) {
    lx = std::min<long long>(lx, px), hx = std::max<long long>(hx, px);
    ly = std::min<long long>(ly, py), hy = std::max<long long>(hy, py);
  }
  testjob cand = j;
  for (auto& [px, py] : cand.pts) {
    if (t.home + hx - lx <= INT_MAX) px = (int)(px - lx + t.home);
    if (t.home + hy - ly <= INT_MAX) py = (int)(py - ly + t.home);
  }
  return cand.pts != j.pts && t.take(cand, j);
}

// Each coordinate to home, halfway there, or one nearer.
bool nearer(trial& t, testjob& j) {
  bool changed = false;
  for (size_t i = 0; i < j.pts.size() && !t.spent(); i++)
    for (int axis = 0; axis < 2; axis++) {
      int v = axis ? j.pts[i].second : j.pts[i].first;
      long long gap = (long long)t.home - v;
      for (int to : {t.home, (int)(v + gap / 2), (int)(v + (gap > 0) - (gap < 0))}) {
        if (to == v || t.spent()) continue;
        testjob cand = j;
        (axis ? cand.pts[i].second : cand.pts[i].first) = to;
        if (t.take(cand, j)) {
          changed = true;
          break;
        }
      }
    }
  return changed;
}

}  // namespace

shrunk shrink(testjob& j, const keeps& holds, const stops& spent, const domain& d) {
  std::unique_ptr<points> room(new points);
  trial t{holds, spent, d, *room, (int)std::min<long long>(std::max(0, d.cmin), d.cmax), {}};
  bool changed = true;
  while (changed && !t.spent()) {
    changed = dropped(t, j);
    changed |= lowered(t, j);
    changed |= homed(t, j);
    changed |= nearer(t, j);
  }
  t.s.minimal = !changed && t.s.cut.empty();
  return t.s;
}
