// Changes to a job that must not change its count (or must double it), on generated jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "gen.h"
#include "job.h"
#include "helpers.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

struct Job {
  Points p;
  long long a, b;
};

// A failed solve is recorded without stopping the test, and the -1 set beforehand comes back
// unless the solver wrote something else.
int count(const Job& j) {
  std::string text = jobtext(j.p, j.a, j.b), why;
  int res = -1;
  EXPECT_EQ(solve(text.data(), text.size(), &res, &why), solved) << why;
  return res;
}

struct Change : named {
  int factor;                                  // the count is multiplied by this
  // Edits the job in place; on false the caller skips the comparison and does not count the job as
  // applied.
  bool (*apply)(Job&, std::mt19937&);          // false: does not apply to this job
};

const Change changes[] = {
    {"ShufflePoints", 1, [](Job& j, std::mt19937& r) { return std::shuffle(j.p.begin(), j.p.end(), r), true; }},
    {"SwapSides", 1, [](Job& j, std::mt19937&) { return std::swap(j.a, j.b), true; }},
    {"Shift", 1,
     [](Job& j, std::mt19937& r) {
       // One interval serves both axes, since each point narrows it by the smaller and larger of
       // its two coordinates: (-5, 7) alone leaves INT_MIN + 5 to INT_MAX - 7.
       long long lo = INT_MIN, hi = INT_MAX;  // offsets that keep every coordinate in range
       for (auto [x, y] : j.p) {
         lo = std::max(lo, (long long)INT_MIN - std::min(x, y));
         hi = std::min(hi, (long long)INT_MAX - std::max(x, y));
       }
       // The bounds never cross 0, so equal bounds are both 0 and the only shift left would change
       // nothing.
       if (lo > hi || lo == hi) return false;
       long long dx = std::uniform_int_distribution<long long>(lo, hi)(r);
       long long dy = std::uniform_int_distribution<long long>(lo, hi)(r);
       for (auto& [x, y] : j.p) x = (int)(x + dx), y = (int)(y + dy);
       return true;
     }},
    // ~v = -1 - v mirrors the whole 32-bit range onto itself.
    {"MirrorX", 1, [](Job& j, std::mt19937&) { for (auto& q : j.p) q.first = ~q.first; return true; }},
    {"MirrorY", 1, [](Job& j, std::mt19937&) { for (auto& q : j.p) q.second = ~q.second; return true; }},
    {"Transpose", 1,
     [](Job& j, std::mt19937&) {
       // The sides must turn with the points, or the job would ask about a different rectangle.
       for (auto& [x, y] : j.p) std::swap(x, y);
       return std::swap(j.a, j.b), true;
     }},
    {"DoubleEveryPoint", 2,
     [](Job& j, std::mt19937&) {
       size_t m = j.p.size();
       // The size is taken before the loop because the vector grows inside it; indices also
       // survive reallocation, where iterators would not.
       for (size_t i = 0; i < m; i++) j.p.push_back(j.p[i]);
       return true;
     }},
};

class Metamorphic : public testing::TestWithParam<Change> {};

TEST_P(Metamorphic, CountHolds) {
  const Change& c = GetParam();
  // One generator feeds both the sides and the changes, so a change that draws from it alters the
  // sides of later jobs.
  std::mt19937 rng(11);
  int applied = 0;
  for (int shape : {uniform, columns, rows, limits})
    for (int seed = 1; seed <= 3; seed++) {
      int a = std::uniform_int_distribution<int>(0, 3000)(rng), b = std::uniform_int_distribution<int>(0, 3000)(rng);
      genspec g = genwith().n(3000).shape(shape).range(-20000, 20000).lines(40).seed(seed).sides(a, b);
      Job j{{}, g.a, g.b};
      std::string why;
      ASSERT_TRUE(genpoints(g, &j.p, &why)) << why;
      // Counted before the change, which overwrites the job.
      int base = count(j);
      if (!c.apply(j, rng)) continue;
      applied++;
      EXPECT_EQ(count(j), c.factor * base) << shapes[shape].name << " seed " << seed << " a=" << g.a << " b=" << g.b;
    }
  // Of the 4 shapes times 3 seeds, 12 jobs, at most 3 may be skipped, so a change that hardly ever
  // applies cannot pass unnoticed.
  EXPECT_GE(applied, 9);
}

INSTANTIATE_TEST_SUITE_P(Changes, Metamorphic, testing::ValuesIn(changes),
                         byname());

}  // namespace
