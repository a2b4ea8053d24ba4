// The job generator: the same settings give the same job, and each shape is what it says.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "gen.h"
#include "helpers.h"

// A shape's name, where a case prints its row.
void PrintTo(const shape& s, std::ostream* os) { *os << s.name; }

namespace {

using Points = std::vector<std::pair<int, int>>;

// Takes the settings by value, so a caller can change one field and call again. A refusal is
// recorded as a failure but does not stop the test.
Points make(genspec g) {
  Points p;
  std::string why;
  EXPECT_TRUE(genpoints(g, &p, &why)) << why;
  EXPECT_EQ((int)p.size(), g.n);
  return p;
}

// Each row of shapes[], by its properties, so that a new row is tested as it is added.
class Shape : public testing::TestWithParam<shape> {
 protected:
  int index() const {
    for (int k = 0; k < nshapes; k++)
      if (shapes[k].name == GetParam().name) return k;
    return -1;
  }
};

TEST_P(Shape, SameSeedSameJobAndTheShapeHolds) {
  const shape& s = GetParam();
  genspec g = genwith().n(2000).shape(index()).range(-1000, 1000).lines(7).seed(42);
  Points p = make(g);
  EXPECT_EQ(p, make(g));
  g.seed = 43;
  EXPECT_NE(p, make(g));

  std::set<std::pair<int, int>> all(p.begin(), p.end());
  std::set<int> xs, ys;
  for (auto [x, y] : p) {
    xs.insert(x);
    ys.insert(y);
    if (s.ends) {
      EXPECT_TRUE(x <= INT_MIN + 2000 || x >= INT_MAX - 2000) << x;
      EXPECT_TRUE(y <= INT_MIN + 2000 || y >= INT_MAX - 2000) << y;
    } else {
      EXPECT_TRUE(-1000 <= x && x <= 1000 && -1000 <= y && y <= 1000) << x << " " << y;
    }
  }
  EXPECT_EQ(all.size() < p.size(), s.twice);
  if (s.lines) {
    EXPECT_EQ((s.lines == 'x' ? xs : ys).size(), 7u);
  }
}

INSTANTIATE_TEST_SUITE_P(All, Shape, testing::ValuesIn(shapes, shapes + nshapes), byname());

// Settings that no job meets, each refused with the rule it breaks.
TEST(Gen, RefusesWhatCannotBeMet) {
  auto settings = [](int n, long long lo, long long hi, int shape, int lines) {
    return (genspec)genwith().n(n).range(lo, hi).shape(shape).lines(lines);
  };
  struct Refused {
    const char* name;
    genspec g;
    const char* why;
  } const rows[] = {
      {"17 points in 16 cells", settings(17, 0, 3, uniform, 300), "the range holds fewer distinct points than that"},
      {"5 columns on 4 x values", settings(5, 0, 3, columns, 5), "the lines do not fit the range"},
      {"a range past 32 bits", settings(5, 0, 1LL << 40, uniform, 300), "the range must lie within 32 bits, lo <= hi"},
      {"lo above hi", settings(5, 3, 0, uniform, 300), "the range must lie within 32 bits, lo <= hi"},
      {"a negative count", settings(-1, 0, 3, uniform, 300), "the count is negative"},
      // Within 2^32 of either end: no longer near one.
      {"limits over the whole range", settings(5, INT_MIN, INT_MAX, limits, 300),
       "limits needs 2(hi - lo + 1) coordinates between its ends"},
      // One box of 3 by 3 cells: a quarter of them is the most that the draws are sure to find.
      {"more than one small box holds", genwith().n(3).shape(clustered).clusters(1, 1),
       "the clusters hold fewer distinct points than that"},
      {"gaussian points past the range", genwith().n(17).range(0, 3).shape(gaussian),
       "the range holds fewer distinct points than that"},
  };
  for (const Refused& r : rows) {
    Points p;
    std::string why;
    EXPECT_FALSE(genpoints(r.g, &p, &why)) << r.name;
    EXPECT_EQ(why, r.why) << r.name;
  }
}

// Up to every distinct point that the range holds, for each shape; one more is refused.
TEST_P(Shape, MakesEveryJobTheSettingsAllow) {
  const shape& s = GetParam();
  genspec g = genwith().shape(index()).range(0, 3).lines(2);  // 4 values, 8 near both ends
  long long vals = s.ends ? 8 : 4;
  long long cells = (s.lines ? 2 : vals) * vals;
  g.n = (int)(s.twice ? 2 * cells : cells);
  Points p = make(g);
  EXPECT_EQ(p, make(g));
  std::set<std::pair<int, int>> all(p.begin(), p.end());
  EXPECT_EQ((long long)all.size(), cells);
  g.n++;
  std::string why;
  EXPECT_FALSE(genpoints(g, &p, &why));
  EXPECT_EQ(why, "the range holds fewer distinct points than that");
}

TEST(Gen, OnePointInARangeOfOne) {
  EXPECT_EQ(make(genwith().n(1).range(0, 0)), (Points{{0, 0}}));
}

}  // namespace
