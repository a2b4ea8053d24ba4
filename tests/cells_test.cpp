// Cells first, forced and by its cost rule, gives the sweep's count: on jobs of a few hundred
// points of every shape and density, where blocks hold many points that depend on both x and y,
// where one grid serves both orientations, and on the largest jobs of the shapes that it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "brute.h"
#include "helpers.h"
#include "job.h"
#include "search.h"
#include "tree.h"

namespace {

points arrays;
workspace space;
tree plain;

// Seed s's job: 50 to 800 points of one of the generator's shapes over a small range, with a
// window of 1 to 200 points on average, its sides from 0 up.
std::string midjob(uint64_t s, std::vector<std::pair<int, int>>* pts) {
  rng r{s};
  int shape = (int)r.below(nshapes);
  genspec g = genwith().n((int)r.in(50, 800)).shape(shape).range(-(long long)r.in(10, 100000), (long long)r.in(10, 100000)).lines((int)r.in(1, 40)).seed(s);
  if (shape == repeats || shape == limits) g.shape = uniform;
  double span = (double)g.hi - g.lo + 1, each = (double)r.in(1, 200);
  long long side = (long long)std::sqrt(each * span * span / g.n);
  g.a = r.below(2) ? side : (long long)r.in(0, side), g.b = r.below(2) ? side : (long long)r.in(0, 2 * side + 1);
  std::string why;
  if (!genpoints(g, pts, &why)) pts->clear();
  return jobtext(*pts, g.a, g.b);
}

TEST(Cells, MidJobsOfEveryShapeAndDensity) {
  for (uint64_t s = 0; s < 1500; s++) {
    std::vector<std::pair<int, int>> pts;
    std::string job = midjob(s, &pts), why;
    int a, b;
    ASSERT_TRUE(readprepared(job, arrays, space, &a, &b, &why)) << why;
    int want = 0;
    for (auto [w, h] : {std::pair{a, b}, std::pair{b, a}}) {
      int swept = sweep(arrays, plain, w, h);
      want = std::max(want, swept);
      ASSERT_EQ(orientation(arrays, space, w, h, 0, cellsonly).count, swept) << "seed " << s << " w " << w << " h " << h;
      ASSERT_EQ(orientation(arrays, space, w, h, swept - 1, cellsonly).count, swept) << "seed " << s << ", from one below";
    }
    int res = -1;
    ASSERT_EQ(solve(job.data(), job.size(), arrays, space, &res, &why), solved) << why;
    ASSERT_EQ(res, want) << "seed " << s;
  }
}

// Sides alike, up to 4 times apart, and sparse windows: one grid of square cells serves both
// orientations, where the window that the turned one holds is often the best.
TEST(Cells, AlikeSidesOnOneGrid) {
  for (uint64_t s = 0; s < 60; s++) {
    rng r{s};
    genspec g = genwith().n((int)r.in(2000, 30000)).shape(r.below(2) ? uniform : (int)r.below(nshapes)).range(-1000000, 1000000).seed(s);
    if (g.shape == repeats || g.shape == limits) g.shape = uniform;
    double each = (double)r.in(2, 120), stretch = 1 + 3 * (double)r.below(1000) / 1000;
    long long side = (long long)std::sqrt(each * 2e6 * 2e6 / g.n / stretch);
    g.a = side, g.b = (long long)(side * stretch);
    if (r.below(2)) std::swap(g.a, g.b);
    std::vector<std::pair<int, int>> pts;
    std::string why;
    ASSERT_TRUE(genpoints(g, &pts, &why)) << why;
    std::string job = jobtext(pts, g.a, g.b);
    int a, b;
    ASSERT_TRUE(readprepared(job, arrays, space, &a, &b, &why)) << why;
    int want = std::max(sweep(arrays, plain, a, b), sweep(arrays, plain, b, a)), res = -1;
    ASSERT_EQ(solve(job.data(), job.size(), arrays, space, &res, &why), solved) << why;
    ASSERT_EQ(res, want) << "seed " << s << " a " << a << " b " << b;
  }
}

// Tiny jobs against the brute force, where every point of a block depends on both.
TEST(Cells, TinyJobsAgainstTheBruteForce) {
  for (uint64_t s = 0; s < 3000; s++) {
    smalljob j;
    std::string why;
    ASSERT_TRUE(drawsmall(s, &j, &why)) << why;
    int res = -1;
    ASSERT_EQ(solve(j.text.data(), j.text.size(), arrays, space, &res, &why), solved) << why;
    ASSERT_EQ(res, brute(j.pts, j.a, j.b)) << "seed " << s << "\n" << j.text;
  }
}

}  // namespace
