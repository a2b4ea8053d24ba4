// ypos and sweep called in-process on prepared arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "job.h"
#include "tree.h"
#include "helpers.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Shared by the tests below and refilled by load, so a test sees the points of its own latest load
// call.
points arrays;
workspace space;
tree t;

// Puts the points into the arrays in reading order and prepares them, as the driver does.
void load(const Points& pts) {
  // Only the first n entries are written; a larger earlier job's values stay beyond them, so n
  // alone bounds the current job.
  arrays.n = (int)pts.size();
  for (int k = 0; k < arrays.n; k++) {
    arrays.x[k] = pts[k].first;
    arrays.y[k] = pts[k].second;
  }
  ASSERT_TRUE(prepare(arrays, space));
}

// Sorting and numbering against std::sort, over narrow and full-width coordinates.
TEST(Prepare, SortsNumbersAndFindsRepeats) {
  std::mt19937 rng(3);
  for (int round = 0; round < 60; round++) {
    // The first 50 rounds hold 0 to 30 points, the last ten up to maxn, which exercises the
    // arrays' full length.
    int m = std::uniform_int_distribution<int>(0, round < 50 ? 30 : maxn)(rng);
    // Every third round spans the whole int range, where repeats are rare. The others have 11
    // values per axis, so 121 possible points: repeats are common, and certain above 121 points.
    long long lo = round % 3 == 0 ? INT_MIN : -5, hi = round % 3 == 0 ? INT_MAX : 5;
    Points pts(m);
    for (auto& p : pts)
      p = {(int)std::uniform_int_distribution<long long>(lo, hi)(rng), (int)std::uniform_int_distribution<long long>(lo, hi)(rng)};
    load(pts);
    // Pairs order by x, then y, which is the order the prepared arrays must have.
    Points want = pts;
    std::sort(want.begin(), want.end());
    std::vector<int> ys;
    for (auto& p : want) ys.push_back(p.second);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    const points& p = arrays;
    ASSERT_EQ(p.uniq, (int)ys.size());
    ASSERT_TRUE(std::equal(ys.begin(), ys.end(), p.yy));
    // Equal points are neighbours once sorted, so one pass finds any repeat; with no points or
    // one, distinct must be true.
    ASSERT_EQ(p.distinct, std::adjacent_find(want.begin(), want.end()) == want.end());
    for (int k = 0; k < m; k++) {
      ASSERT_EQ(std::make_pair(p.x[k], p.y[k]), want[k]) << "point " << k << " of " << m;
      // Ranks count from 1: the smallest y has rank 1 and the largest has rank uniq, with equal ys
      // sharing a rank.
      ASSERT_EQ(p.ry[k], ypos(p, p.y[k])) << "point " << k << " of " << m;
    }
  }
}

TEST(Ypos, CountsEntriesAtOrBelow) {
  load({{0, 0}, {1, 5}, {2, 10}});
  ASSERT_EQ(arrays.uniq, 3);
  // Values between entries take the count below them: with 0, 5, 10 stored, 4 gives 1 and 5 gives
  // 2. The last two lie outside int, so they must not be narrowed before the comparison.
  const std::pair<long long, int> cases[] = {
      {-1, 0}, {0, 1}, {4, 1}, {5, 2}, {7, 2}, {10, 3}, {15, 3}, {LLONG_MAX / 2, 3}, {LLONG_MIN / 2, 0}};
  for (auto [v, want] : cases) EXPECT_EQ(ypos(arrays, v), want) << "v=" << v;
}

struct SweepCase : named {
  Points pts;
  int a, b;
  int ab, ba;  // sweep(a, b), then sweep(b, a)
};

class Sweep : public testing::TestWithParam<SweepCase> {};

TEST_P(Sweep, BothOrientations) {
  const SweepCase& c = GetParam();
  load(c.pts);
  EXPECT_EQ(sweep(arrays, t, c.a, c.b), c.ab);
  // Runs on the same points and tree as the call above without another load, so its count also
  // depends on what that call left behind.
  EXPECT_EQ(sweep(arrays, t, c.b, c.a), c.ba);
}

const int big = INT_MAX, small = INT_MIN;

// The first extent runs along x, the second along y, and both edges count: points at x 0 and 3 fit
// width 3, while 0 and 4 do not. In RightSideBeyond32Bits the right edge is big - 647 + 1000, 353
// past INT_MAX. In LargestSides a window from small reaches exactly -1, so it holds two points;
// the next, from -1, ends one short of big.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sweep,
    testing::Values(
        SweepCase{"NoPoints", {}, 3, 4, 0, 0},
        SweepCase{"OnePoint", {{7, -2}}, 3, 4, 1, 1},
        SweepCase{"AllInFirstWindow", {{0, 0}, {5, 5}, {10, 10}}, 10, 10, 3, 3},
        SweepCase{"StepsOnlyInSecondCall", {{0, 0}, {5, 5}, {10, 10}}, 10, 4, 1, 1},
        SweepCase{"ColumnLeavesTogether", {{0, 0}, {0, 1}, {0, 2}, {3, 0}}, 2, 1, 2, 3},
        SweepCase{"ZeroHeightAndWidth", {{0, 0}, {1, 0}, {2, 0}, {0, 1}}, 2, 0, 3, 2},
        SweepCase{"BothExtentsZero", {{0, 0}, {0, 1}, {0, 2}}, 0, 0, 1, 1},
        SweepCase{"RightEdgeCovered", {{0, 0}, {3, 0}}, 3, 0, 2, 1},
        SweepCase{"OneBeyondRightEdge", {{0, 0}, {4, 0}}, 3, 0, 1, 1},
        SweepCase{"BottomEdgeCovered", {{0, 0}, {0, 3}}, 0, 3, 2, 1},
        SweepCase{"OneBelowBottomEdge", {{0, 0}, {0, 4}}, 0, 3, 1, 1},
        SweepCase{"TallRanges", {{0, 0}, {1, 5}, {2, 10}}, 2, 5, 2, 1},
        SweepCase{"EveryCopyCounts", {{3, 3}, {3, 3}, {3, 3}}, 0, 0, 3, 3},
        SweepCase{"FullWindowEndsSweep", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {5, 5}, {6, 5}}, 1, 1, 4, 4},
        SweepCase{"NegativeCoordinates", {{-5, -5}, {-4, -3}, {-3, -5}}, 2, 2, 3, 3},
        // A full window must not end the sweep while copies can make a later one fuller.
        SweepCase{"CopiesAfterAFullWindow", {{0, 0}, {1, 1}, {2, 2}, {2, 2}}, 0, 0, 2, 2},
        // Sums past the 32-bit range: x + w, y + h, and (w + 1)(h + 1).
        SweepCase{"RightSideBeyond32Bits", {{big - 647, 0}, {big, 0}}, 1000, 0, 2, 1},
        SweepCase{"TopBeyond32Bits", {{0, big - 647}, {0, big}}, 0, 1000, 2, 1},
        SweepCase{"LargestSides", {{small, small}, {-1, -1}, {big, big}}, big, big, 2, 2},
        SweepCase{"CornersOfTheRange", {{small, small}, {big, big}, {small, big}, {big, small}}, big, big, 1, 1}),
    byname());

}  // namespace
