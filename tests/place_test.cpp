// A placement for each orientation of the small generated jobs: a rectangle of the job's sides
// that covers, by a direct count, exactly the orientation's best count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "helpers.h"
#include "gen.h"
#include "job.h"
#include "tree.h"

namespace {

points arrays;
workspace space;
tree t;

// Borders count, so x0 = 0 with w = 2 takes in 0, 1 and 2, and a repeated point counts each time.
// The sums need 64 bits: a side may be INT_MAX.
int inside(const std::vector<std::pair<int, int>>& pts, long long x0, long long y0, long long w, long long h) {
  int c = 0;
  for (auto [px, py] : pts) c += x0 <= px && px <= x0 + w && y0 <= py && py <= y0 + h;
  return c;
}

TEST(Place, CoversTheBestCountInEitherOrientation) {
  for (int round = 0; round < 800; round++) {
    smalljob j;
    std::string why;
    ASSERT_TRUE(drawsmall(round, &j, &why)) << why;
    const std::string& job = j.text;
    const auto& pts = j.pts;
    int res = -1;
    ASSERT_EQ(solve(job.data(), job.size(), &res, &why), solved) << why;
    int a, b;
    ASSERT_TRUE(readprepared(job, arrays, space, &a, &b, &why)) << why;
    int most = 0;
    for (auto [w, h] : {std::pair{a, b}, std::pair{b, a}}) {
      long long x0, y0;
      int c = place(arrays, t, w, h, &x0, &y0);
      EXPECT_EQ(c, sweep(arrays, t, w, h)) << "job:\n" << job;
      EXPECT_EQ(inside(pts, x0, y0, w, h), c) << "corner " << x0 << " " << y0 << ", sides " << w << " " << h
                                               << ", job:\n" << job;
      most = std::max(most, c);
    }
    EXPECT_EQ(most, res) << "job:\n" << job;
  }
}

}  // namespace
