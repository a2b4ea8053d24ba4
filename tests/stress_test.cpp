// The whole solver against a plain brute force on small generated jobs of every shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brute.h"
#include "gen.h"
#include "job.h"

namespace {

TEST(Stress, SmallGeneratedJobsMatchBruteForce) {
  for (int round = 0; round < 800; round++) {
    genspec g = smallspec(round);
    std::vector<std::pair<int, int>> pts;
    std::string why;
    ASSERT_TRUE(genpoints(g, &pts, &why)) << why << " (round " << round << ")";
    std::string job = jobtext(pts, g.a, g.b);
    int res = -1;
    ASSERT_EQ(solve(job.data(), job.size(), &res, &why), solved) << why << "\njob:\n" << job;
    ASSERT_EQ(res, brute(pts, g.a, g.b)) << "job:\n" << job;
  }
}

}  // namespace
