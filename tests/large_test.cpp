// The largest jobs in-process: true counts, and no write past the part of the plain tree that a
// tree over n + 6 positions can use (its height bounds every node index, and so the depth); and
// jobs of both sides 0, with and without repeats, to either side of the hash's first table.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "helpers.h"
#include "gen.h"
#include "job.h"
#include "tree.h"

namespace {

const int sentinel = 0x5A5A5A5A;
points arrays;
workspace space;
tree t;

// First index a tree over n + 6 positions never uses.
int bound(int count) {
  int s = 1;
  while (s < count + 6) s <<= 1;
  return 2 * s;
}

// Solves the job, and sweeps it on the plain tree with every entry from bound(count) on set to
// the sentinel: they must come back unchanged, and the sweeps must give the solver's count.
int solveGuarded(const std::string& job, int count) {
  int res = -1, a, b;
  std::string why;
  EXPECT_EQ(solve(job.data(), job.size(), &res, &why), solved) << why;
  EXPECT_TRUE(readprepared(job, arrays, space, &a, &b, &why)) << why;
  std::fill(t.mx + bound(count), t.mx + maxt, sentinel);
  std::fill(t.cr + bound(count), t.cr + maxt, sentinel);
  EXPECT_EQ(std::max(sweep(arrays, t, a, b), sweep(arrays, t, b, a)), res);
  for (int k = bound(count); k < maxt; k++)
    if (t.mx[k] != sentinel || t.cr[k] != sentinel) {
      ADD_FAILURE() << "tree entry " << k << " written, past " << bound(count);
      break;
    }
  return res;
}

TEST(Large, FullCapacityWithTallWindows) {
  ASSERT_LE(bound(maxn), maxt);
  auto p = pointsby(maxn, [](int k) { return std::pair<int, int>{k, (int)(k * 7919LL % maxn)}; });  // every y distinct
  EXPECT_EQ(solveGuarded(jobtext(p, 99, 200000), maxn), 100);
}

TEST(Large, FullCapacityAtTheEndsOfTheRange) {
  genspec g = genwith().n(maxn).shape(limits).range(0, 1000);  // within 1000 of either end
  std::vector<std::pair<int, int>> p;
  std::string why;
  ASSERT_TRUE(genpoints(g, &p, &why)) << why;
  // The four corner groups lie 2^32 - 2001 or more apart: one rectangle covers one of them.
  std::map<std::pair<bool, bool>, int> group;
  for (auto [x, y] : p) group[{x > 0, y > 0}]++;
  int want = 0;
  for (auto [corner, c] : group) want = std::max(want, c);
  EXPECT_EQ(solveGuarded(jobtext(p, INT_MAX, INT_MAX), maxn), want);
  EXPECT_EQ(solveGuarded(jobtext(p, INT_MAX, 0), maxn) <= want, true);
}

// Both sides 0: the count is the most copies of one point, which a hash of the points as read
// settles without the sort where none repeats; every repeat, early or late, at the origin or
// elsewhere, sends the job to the sort.
struct zero : named {
  int n;
  std::vector<std::pair<int, int>> extra;  // after n distinct points spread over the whole range
  int want;
};
const zero zeros[] = {
    {"oneDistinct", 1, {}, 1},
    {"manyDistinct", 50000, {}, 1},
    {"originOnce", 5000, {{0, 0}}, 1},
    {"originTwice", 5000, {{0, 0}, {0, 0}}, 2},
    {"repeatOfTheFirstAtTheEnd", 50000, {{-2147483648, -2147483648}}, 2},
    {"thriceAtTheEnd", 50000, {{2147483647, 2147483647}, {2147483647, 2147483647}, {2147483647, 2147483647}}, 3},
    {"repeatInTheFirstFew", 100, {{-2147483648, -2147483648}}, 2},
};

class Zero : public testing::TestWithParam<zero> {};

TEST_P(Zero, SidesZeroCountTheMostCopies) {
  const zero& z = GetParam();
  // Distinct points from both ends of the range inwards, the first at the least corner.
  auto pts = pointsby(z.n, [](int k) {
    return k % 2 ? std::pair<int, int>{INT_MAX - k, INT_MAX - 3 * k} : std::pair<int, int>{INT_MIN + k, INT_MIN + 5 * k};
  });
  pts.insert(pts.end(), z.extra.begin(), z.extra.end());
  std::string job = jobtext(pts, 0, 0), why;
  int res = -1;
  ASSERT_EQ(solve(job.data(), job.size(), &res, &why), solved) << why;
  EXPECT_EQ(res, z.want);
}

INSTANTIATE_TEST_SUITE_P(Solve, Zero, testing::ValuesIn(zeros), byname());

}  // namespace
