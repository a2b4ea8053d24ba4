#include "shrink.h"

#include <algorithm>
#include <climits>

namespace {

// One shrinking: the caller's predicate and stop, and how it goes.
struct trial {
  const keeps& holds;
  const stops& stop;
  shrunk s;

  // Whether it must end, with the reason kept in s.cut.
  bool spent() {
    if (s.cut.empty()) s.cut = stop();
    return !s.cut.empty();
  }
  // Takes cand where it keeps the failure.
  bool take(const testjob& cand, testjob& j) {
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

// Each side to 0, to half, or one less, for as long as one of them holds.
bool lowered(trial& t, testjob& j) {
  bool changed = false;
  for (long long testjob::*side : {&testjob::a, &testjob::b})
    for (bool again = true; again && !t.spent();) {
      again = false;
      long long v = j.*side;
      for (long long to : {0LL, v / 2, v - 1}) {
        if (to < 0 || to >= v || t.spent()) continue;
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

// The whole job moved so that its least x and y are 0.
bool moved(trial& t, testjob& j) {
  if (j.pts.empty() || t.spent()) return false;
  long long lx = INT_MAX, hx = INT_MIN, ly = INT_MAX, hy = INT_MIN;
  for (auto [px, py] : j.pts) {
    lx = std::min<long long>(lx, px), hx = std::max<long long>(hx, px);
    ly = std::min<long long>(ly, py), hy = std::max<long long>(hy, py);
  }
  testjob cand = j;
  for (auto& [px, py] : cand.pts) {
    if (hx - lx <= INT_MAX) px = (int)(px - lx);
    if (hy - ly <= INT_MAX) py = (int)(py - ly);
  }
  return cand.pts != j.pts && t.take(cand, j);
}

// Each coordinate to 0, to half, or one nearer 0.
bool nearer(trial& t, testjob& j) {
  bool changed = false;
  for (size_t i = 0; i < j.pts.size() && !t.spent(); i++)
    for (int axis = 0; axis < 2; axis++) {
      int v = axis ? j.pts[i].second : j.pts[i].first;
      for (int to : {0, v / 2, v - (v > 0) + (v < 0)}) {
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

shrunk shrink(testjob& j, const keeps& holds, const stops& spent) {
  trial t{holds, spent, {}};
  bool changed = true;
  while (changed && !t.spent()) {
    changed = dropped(t, j);
    changed |= lowered(t, j);
    changed |= moved(t, j);
    changed |= nearer(t, j);
  }
  t.s.minimal = !changed && t.s.cut.empty();
  return t.s;
}
