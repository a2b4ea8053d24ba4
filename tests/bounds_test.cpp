// The cells' bounds and cells first, forced and by their cost rules, give the sweep's count: on
// the edges that the grid meets, and on the largest jobs of the shapes that the sweep takes,
// where the wide tree's lazy and eager sweeps are held to the plain one too.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "brute.h"
#include "helpers.h"
#include "job.h"
#include "paths.h"
#include "tree.h"
#include "wide.h"

namespace {

points arrays;
workspace space;
tree plain;

struct edge : named {
  std::vector<std::pair<int, int>> pts;
  long long a, b;
};

// Tiny jobs where a grid's cell, column or block meets its limits.
const edge edges[] = {
    {"none", {}, 3, 5},
    {"one", {{7, -7}}, 3, 5},
    {"allInOneCell", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}}, 100, 100},
    {"sidesZero", {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}, {2, 2}}, 0, 0},
    {"aZero", {{0, 0}, {0, 3}, {0, 5}, {1, 0}, {1, 2}, {2, 4}}, 0, 3},
    {"bZero", {{0, 0}, {3, 0}, {5, 0}, {0, 1}, {2, 1}, {4, 2}}, 3, 0},
    {"widerThanTheSpan", {{-5, 9}, {4, -9}, {0, 0}, {3, 3}}, 1000000000, 7},
    {"repeatsOnBlockEdges", {{0, 0}, {0, 0}, {4, 4}, {4, 4}, {8, 8}, {8, 8}, {8, 9}}, 4, 4},
    {"theEnds", {{INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {0, 0}}, INT_MAX, INT_MAX},
    {"theEndsOneApart", {{INT_MIN, INT_MIN}, {INT_MIN + 1, INT_MIN + 1}, {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX}}, 1, 1},
    {"sidesAtTheEnd", {{INT_MIN, 0}, {-1, 0}, {0, 0}, {INT_MAX, 0}}, INT_MAX, 0},
    {"aColumnOfCells", {{0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 40}, {0, 41}}, 0, 11},
    // More blocks beat the best than there are points: the forced bounds must not cut the list.
    {"moreLiveBlocksThanPoints", {{142, 51}, {82, 22}, {109, 0}, {0, 35}, {85, 43}, {104, 11}, {154, 39}}, 87, 19},
};

class Edges : public testing::TestWithParam<edge> {};

TEST_P(Edges, BoundsAgreeWithTheSweepAndTheBruteForce) {
  const edge& e = GetParam();
  std::string job = jobtext(e.pts, e.a, e.b), why;
  int a, b;
  ASSERT_TRUE(readprepared(job, arrays, space, &a, &b, &why)) << why;
  for (auto [w, h] : {std::pair{a, b}, std::pair{b, a}}) EXPECT_EQ(disagree(arrays, space, w, h), "") << "w " << w << " h " << h;
  int res = -1;
  ASSERT_EQ(solve(job.data(), job.size(), arrays, space, &res, &why), solved) << why;
  EXPECT_EQ(res, brute(e.pts, e.a, e.b));
}

INSTANTIATE_TEST_SUITE_P(Bounds, Edges, testing::ValuesIn(edges), byname());

// The shapes that the sweep takes, at the largest count unless n says: the generator's uniform
// points with a window holding about `each` of them, or one of its clustered shapes with its
// spread (0 for the shape's own). At fewer points the uniform jobs go to the bands, whose
// candidates then cost more than the bounds.
struct swept : named {
  double each;
  int shape;
  long long spread;
  long long a, b;
  int n = maxn;
};
const swept shapes[] = {
    {"uniform16", 16, uniform, 0, 0, 0},       {"uniform64", 64, uniform, 0, 0, 0},
    {"uniform256", 256, uniform, 0, 0, 0},     {"dense", 4096, uniform, 0, 0, 0},
    {"clustered", 0, clustered, 0, 1000000, 3000000},
    {"tight", 0, clustered, 100000, 1000000, 3000000},
    {"gaussian", 0, gaussian, 0, 1000000, 3000000},
    {"uniform12Of65533", 12, uniform, 0, 0, 0, 65533}, {"uniform10Of16384", 10, uniform, 0, 0, 0, 16384},
};

std::vector<std::pair<int, int>> draw(const swept& s, int n, long long* a, long long* b) {
  genspec g = genwith().n(n).shape(s.shape).seed(n);
  g.spread = s.spread;
  std::vector<std::pair<int, int>> pts;
  std::string why;
  EXPECT_TRUE(genpoints(g, &pts, &why)) << why;
  *a = s.a, *b = s.b;
  if (s.each > 0) {  // a window a by 3a holding `each` points on average
    double span = (double)g.hi - g.lo;
    *a = (long long)std::sqrt(s.each * span * span / n / 3);
    *b = 3 * *a;
  }
  return pts;
}

class Swept : public testing::TestWithParam<swept> {};

TEST_P(Swept, BoundsGiveTheSweepsCount) {
  long long a, b;
  auto pts = draw(GetParam(), GetParam().n, &a, &b);
  std::string job = jobtext(pts, a, b), why;
  int ra, rb;
  ASSERT_TRUE(readprepared(job, arrays, space, &ra, &rb, &why)) << why;
  int want = 0;
  const found bybounds{0, route::bounds};  // the ladder from the bounds down
  for (auto [w, h] : {std::pair{ra, rb}, std::pair{rb, ra}}) {
    int swept = sweep(arrays, plain, w, h);
    want = std::max(want, swept);
    EXPECT_EQ(orientation(arrays, space, w, h, 0, boundsonly).count, swept) << "w " << w;
    EXPECT_EQ(orientation(arrays, space, w, h, 0, costed, &bybounds).count, swept) << "w " << w;
    EXPECT_EQ(orientation(arrays, space, w, h, swept - 1, boundsonly).count, swept) << "w " << w;
    EXPECT_EQ(orientation(arrays, space, w, h, 0, cellsonly).count, swept) << "w " << w << ", cells first";
    EXPECT_EQ(widesweep(arrays, space.wide, w, h, anyisa, 0, true), swept) << "w " << w << ", lazy";
    EXPECT_EQ(widesweep(arrays, space.wide, w, h, anyisa, 0, false), swept) << "w " << w << ", eager";
  }
  int res = -1;
  ASSERT_EQ(solve(job.data(), job.size(), arrays, space, &res, &why), solved) << why;
  EXPECT_EQ(res, want);
}

INSTANTIATE_TEST_SUITE_P(Bounds, Swept, testing::ValuesIn(shapes), byname());

}  // namespace
