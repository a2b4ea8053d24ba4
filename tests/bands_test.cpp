// The bands and the sweep, each forced, give one count on every job: small generated jobs of
// every shape and 102400 points of sparse shapes, in both orientations.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "helpers.h"
#include "gen.h"
#include "job.h"
#include "paths.h"

namespace {

points arrays;
workspace space;

// Reads and prepares the job, then compares the two paths in both orientations; a failure
// says where, so that a caller's loop stops at the first.
testing::AssertionResult same(const std::vector<std::pair<int, int>>& pts, long long a, long long b,
                              const std::string& what) {
  std::string job = jobtext(pts, a, b), why;
  int ra, rb;
  if (!readprepared(job, arrays, space, &ra, &rb, &why)) return testing::AssertionFailure() << what << ": " << why;
  for (auto [w, h] : {std::pair{ra, rb}, std::pair{rb, ra}})
    if (std::string d = disagree(arrays, space, w, h); !d.empty())
      return testing::AssertionFailure() << what << ", w " << w << " h " << h << ": " << d << "\n"
                                         << (pts.size() <= 30 ? job : "");
  return testing::AssertionSuccess();
}

TEST(Bands, SmallJobsOfEveryShape) {
  for (uint64_t seed = 0; seed < 4000; seed++) {
    smalljob j;
    std::string why;
    ASSERT_TRUE(drawsmall(seed, &j, &why)) << why;
    ASSERT_TRUE(same(j.pts, j.a, j.b, "seed " + std::to_string(seed)));
  }
}

// Slab edges exactly w + 1 apart, empty slabs between points, sides beyond the spread, and
// slabs at the 32-bit ends.
TEST(Bands, SlabEdges) {
  auto pts = pointsby(40, [](int k) { return std::pair<int, int>{k * 4 + (k % 3 == 0 ? 3 : 0), k % 5}; });
  for (long long w : {0, 1, 2, 3, 4, 7, 1000}) EXPECT_TRUE(same(pts, w, 2, "w " + std::to_string(w)));
  pts = {{0, 0}, {4, 0}, {100, 1}, {104, 1}, {105, 1}, {1000000, 0}};
  EXPECT_TRUE(same(pts, 3, 0, "empty slabs between"));
  pts = {{INT_MIN, INT_MIN}, {INT_MIN + 1, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {0, 0}};
  for (long long s : {0LL, 1LL, (long long)INT_MAX}) EXPECT_TRUE(same(pts, s, INT_MAX - s, "ends"));
}

// 102400 points of sparse shapes, where the bands are the path the cost model takes.
TEST(Bands, LargestSparseJobs) {
  struct sparse {
    int kind;
    long long lo, hi, a, b;
    int lines;
  } jobs[] = {{uniform, -100000000, 100000000, 1000000, 3000000, 300},
                {columns, -100000000, 100000000, 1000000, 3000000, 300},
                {rows, -100000000, 100000000, 1000000, 3000000, 300},
                {repeats, -100000000, 100000000, 1000000, 3000000, 300},
                {limits, 0, 100000000, 1000000, 3000000, 300}};
  for (const sparse& s : jobs) {
    genspec g = genwith().n(maxn).shape(s.kind).range(s.lo, s.hi).sides(s.a, s.b).lines(s.lines);
    std::vector<std::pair<int, int>> pts;
    std::string why;
    ASSERT_TRUE(genpoints(g, &pts, &why)) << why;
    EXPECT_TRUE(same(pts, g.a, g.b, ::shapes[s.kind].name));
  }
}

}  // namespace
