// A plain solution of the problem, with at most one fault switched on by a macro defined above
// this line: a problem package plants each fault to show that its tests catch it. Without a
// macro it is right. It reads the job on standard input and writes the count.
//
// A window's left edge goes over the points' distinct x; within it, a tree over the distinct y
// holds at each candidate bottom edge the number of the window's points that the rectangle
// standing there covers. Fixed capacities are vectors read with at(), so that a job past one
// ends in an exception, as a fixed array would end in a crash.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#ifdef COUNT_16_BITS
typedef short count;
#else
typedef int count;
#endif

// A sum as 32-bit arithmetic leaves it, for the faults that form one there.
long long in32(long long v) { return (int32_t)(uint32_t)(uint64_t)v; }

struct pt {
  long long x, y;
  bool operator<(const pt& o) const { return x != o.x ? x < o.x : y < o.y; }
  bool operator==(const pt& o) const { return x == o.x && y == o.y; }
};

// Adds over ranges of positions, and the largest value over a range.
struct tree {
  int m;
  std::vector<count> mx, add;
  explicit tree(int size) : m(size), mx(4 * (size_t)size + 4), add(4 * (size_t)size + 4) {}
  void change(int l, int r, int v) { change(1, 0, m - 1, l, r, v); }
  count most(int l, int r) const { return most(1, 0, m - 1, l, r); }
  void change(int node, int lo, int hi, int l, int r, int v) {
    if (r < lo || hi < l) return;
    if (l <= lo && hi <= r) {
      mx.at(node) += v, add.at(node) += v;
      return;
    }
    int mid = lo + (hi - lo) / 2;
    change(2 * node, lo, mid, l, r, v);
    change(2 * node + 1, mid + 1, hi, l, r, v);
    mx.at(node) = std::max(mx.at(2 * node), mx.at(2 * node + 1)) + add.at(node);
  }
  count most(int node, int lo, int hi, int l, int r) const {
    if (l <= lo && hi <= r) return mx.at(node);
    int mid = lo + (hi - lo) / 2;
    count best = -32767;
    if (l <= mid) best = std::max(best, most(2 * node, lo, mid, l, r));
    if (r > mid) best = std::max(best, most(2 * node + 1, mid + 1, hi, l, r));
    return best + add.at(node);
  }
};

// The best count with extent w along x and h along y.
count solve(std::vector<pt> p, long long w, long long h) {
#ifndef PRESORTED
  std::sort(p.begin(), p.end());
#endif
#ifdef REPEATS_ONCE
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
#endif
  std::vector<long long> ys;
  for (const pt& q : p) ys.push_back(q.y);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
#ifdef TREE_2_15_VALUES
  std::vector<long long> slot(1 << 15);
#else
  std::vector<long long> slot(ys.size());
#endif
  for (size_t i = 0; i < ys.size(); i++) slot.at(i) = ys[i];
  int n = (int)p.size(), m = (int)ys.size();
  // The bottom edges at which point i lies in the rectangle: [lo[i], hi[i]], maybe empty.
  // With WRAP_Y_PLUS the candidates are top edges instead, from y up to y + h.
  std::vector<int> lo(n), hi(n);
  for (int i = 0; i < n; i++) {
#if defined(WRAP_Y_PLUS)
    long long bottom = p[i].y, top = in32(p[i].y + h);
#elif defined(WRAP_Y_MINUS)
    long long bottom = in32(p[i].y - h), top = p[i].y;
#else
    long long bottom = p[i].y - h, top = p[i].y;
#endif
#ifdef OPEN_BOTTOM
    top--;
#endif
#ifdef OPEN_TOP
    bottom++;
#endif
    lo[i] = (int)(std::lower_bound(ys.begin(), ys.end(), bottom) - ys.begin());
    hi[i] = (int)(std::upper_bound(ys.begin(), ys.end(), top) - ys.begin()) - 1;
  }
  tree t(std::max(m, 1));
  int left = 0, right = 0;
  count best = 0;
  // The window at left edge L: its points are those from left to right - 1.
  auto window = [&](long long L) {
#if defined(OPEN_RIGHT)
    for (; right < n && p[right].x < L + w; right++) t.change(lo[right], hi[right], 1);
#elif defined(WRAP_X_PLUS)
    for (; right < n && p[right].x <= in32(L + w); right++) t.change(lo[right], hi[right], 1);
#elif defined(WRAP_X_MINUS)
    for (; right < n && in32(p[right].x - w) <= L; right++) t.change(lo[right], hi[right], 1);
#else
    for (; right < n && p[right].x <= L + w; right++) t.change(lo[right], hi[right], 1);
#endif
#ifdef OPEN_LEFT
    for (; left < right && p[left].x <= L; left++) t.change(lo[left], hi[left], -1);
#else
    for (; left < right && p[left].x < L; left++) t.change(lo[left], hi[left], -1);
#endif
  };
  auto evaluate = [&](int column, long long L) {
#if defined(WINDOW_RESCAN)
    std::vector<long long> v;
    for (int i = left; i < right; i++) v.push_back(p[i].y);
    std::sort(v.begin(), v.end());
    for (size_t i = 0, j = 0; j < v.size(); j++) {
      while (v[j] - v[i] > h) i++;
      best = std::max(best, (count)(j - i + 1));
    }
#elif defined(GRID_PER_EDGE)
    std::vector<int> diff(m + 1);
    for (int i = left; i < right; i++)
      if (lo[i] <= hi[i]) diff[lo[i]]++, diff[hi[i] + 1]--;
    for (int k = 0, c = 0; k < m; k++) best = std::max(best, (count)(c += diff[k]));
#elif defined(CORNER_AT_POINT)
    for (int i = column; i < n && p[i].x == L; i++)
      if (lo[i] <= hi[i]) best = std::max(best, t.most(hi[i], hi[i]));
#else
    best = std::max(best, t.most(0, t.m - 1));
#endif
    (void)column, (void)L;
  };
  window(p.at(0).x);
#ifndef SKIP_FIRST_EDGE
  evaluate(0, p[0].x);
#endif
  for (int k = 1; k < n; k++) {
    if (p[k].x == p[k - 1].x) continue;
    window(p[k].x);
#ifdef SKIP_LAST_EDGE
    if (p[k].x == p[n - 1].x) continue;
#endif
    evaluate(k, p[k].x);
#ifdef UNGUARDED_STOP
    if (best == (w + 1) * (h + 1)) break;
#endif
  }
  return best;
}

#ifdef SMALL_COORDS
// Counts on the grid of coordinates from -1000 to 1000 alone, summed, with every corner on it
// tried: right and fast there, and a crash on any point beyond.
count gridsolve(const std::vector<pt>& p, long long w, long long h) {
  const int lo = -1000, m = 2001;
  std::vector<std::vector<int>> s(m + 1, std::vector<int>(m + 1));
  for (const pt& q : p) s.at(q.x - lo + 1).at(q.y - lo + 1)++;
  for (int i = 1; i <= m; i++)
    for (int j = 1; j <= m; j++) s[i][j] += s[i - 1][j] + s[i][j - 1] - s[i - 1][j - 1];
  int best = 0;
  for (int i = 0; i < m; i++)
    for (int j = 0; j < m; j++) {
      int i2 = (int)std::min<long long>(m, i + w + 1), j2 = (int)std::min<long long>(m, j + h + 1);
      best = std::max(best, s[i2][j2] - s[i][j2] - s[i2][j] + s[i][j]);
    }
  return (count)best;
}
#endif

// Reads the job from in and writes the count to out; a job past a capacity ends in an exception.
int run(FILE* in, FILE* out) {
  int n;
  if (std::fscanf(in, "%d", &n) != 1 || n < 0) return 1;
#ifdef ARRAY_50000_POINTS
  std::vector<pt> p(50000);
#else
  std::vector<pt> p(n);
#endif
  for (int i = 0; i < n; i++)
    if (std::fscanf(in, "%lld %lld", &p.at(i).x, &p.at(i).y) != 2) return 1;
  p.resize(n);
  long long a, b;
  if (std::fscanf(in, "%lld %lld", &a, &b) != 2) return 1;
#ifndef CRASH_NO_POINTS
  if (n == 0) return std::fputs("0\n", out), 0;
#endif
  count best = 0;
#ifdef SMALL_COORDS
  auto solve = gridsolve;
#endif
#ifndef TURNED_ONLY
  best = std::max(best, solve(p, a, b));
#endif
#ifndef STRAIGHT_ONLY
  best = std::max(best, solve(p, b, a));
#endif
  std::fprintf(out, "%d\n", (int)best);
  return 0;
}

int main() { return run(stdin, stdout); }
