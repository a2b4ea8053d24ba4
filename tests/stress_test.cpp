// The whole solver against a plain brute force on small generated jobs of every shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers.h"
#include "brute.h"
#include "gen.h"
#include "job.h"

namespace {

TEST(Solve, SmallGeneratedJobsMatchBruteForce) {
  for (int round = 0; round < 800; round++) {
    smalljob j;
    std::string why;
    ASSERT_TRUE(drawsmall(round, &j, &why)) << why << " (round " << round << ")";
    int res = -1;
    ASSERT_EQ(solve(j.text.data(), j.text.size(), &res, &why), solved) << why << "\njob:\n" << j.text;
    ASSERT_EQ(res, brute(j.pts, j.a, j.b)) << "job:\n" << j.text;
  }
}

}  // namespace
