// The whole solver against a plain brute force on small generated jobs of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "brute.h"
#include "gen.h"
#include "job.h"

namespace {

TEST(Stress, SmallGeneratedJobsMatchBruteForce) {
  std::mt19937 rng(7);
  auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
  int ran = 0;
  for (int round = 0; round < 800; round++) {
    genspec g;
    g.seed = round;
    g.shape = round % nshapes;
    long long span = pick(0, 1) ? pick(0, 4) : pick(0, 30);  // small spans crowd the points
    g.lo = pick(0, 1) ? -span / 2 : INT_MIN;
    g.hi = g.lo + span;
    g.lines = (int)pick(1, std::min(span + 1, 4LL));
    long long cells = (span + 1) * (g.shape == columns || g.shape == rows ? g.lines : span + 1);
    g.n = (int)std::min<long long>(pick(0, 12), cells / 2);
    g.a = pick(0, 1) ? pick(0, 1) : pick(0, span + 2);  // tiny sides make full windows likely
    g.b = pick(0, 1) ? pick(0, 1) : pick(0, span + 2);
    if (round % 10 == 9) g.a = pick(0, 1) ? INT_MAX : INT_MAX - pick(0, span);
    std::vector<std::pair<int, int>> pts;
    std::string why;
    ASSERT_TRUE(genpoints(g, &pts, &why)) << why << " (round " << round << ")";
    std::string job = jobtext(pts, g.a, g.b);
    int res = -1;
    ASSERT_EQ(solve(job.data(), job.size(), &res, &why), solved) << why << "\njob:\n" << job;
    ASSERT_EQ(res, brute(pts, g.a, g.b)) << "job:\n" << job;
    ran++;
  }
  EXPECT_EQ(ran, 800);
}

}  // namespace
