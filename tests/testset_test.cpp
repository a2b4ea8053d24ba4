// The package's test set over a table of domains: every case is made within the domain, scaled
// to it, or left out with a reason; plants are judged from a test's content; a domain that no
// file can meet is told apart.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "sha512.h"
#include "testset.h"

namespace {

domain dom(int nmax, int cmin, int cmax, int smin, int smax, bool repeats = false, bool wide = false) {
  domain d;
  d.nmax = nmax, d.cmin = cmin, d.cmax = cmax, d.smin = smin, d.smax = smax, d.repeats = repeats, d.wide = wide;
  return d;
}

struct Row {
  const char* name;
  domain d;
  std::set<std::string> out;  // every case left out, each with its reason
};

// Each domain makes every case but those its row names, and leaves those out with a reason.
TEST(TestSet, EveryDomainMakesOrExplainsEachCase) {
  using names = std::set<std::string>;
  const names norepeats = {"18-repeat-counts", "19-repeat-stop", "20-repeats"},
              low = {"21-wrap-x-low", "22-wrap-y-low"}, high = {"23-wrap-x-high", "24-wrap-y-high"},
              small = {"03-frame", "04-frame-turned", "05-diamond", "06-first-edge", "07-last-edge"};
  auto both = [](std::initializer_list<names> sets) {
    names all;
    for (const names& s : sets) all.insert(s.begin(), s.end());
    return all;
  };
  const Row rows[] = {
      {"default", domain(), both({norepeats, high})},
      {"easy", dom(1000, -1000, 1000, 0, 100), both({norepeats, low, high})},
      {"sides to 1000", dom(65533, INT_MIN, INT_MAX, 0, 1000), both({norepeats, high})},
      {"sides to 100", dom(65533, INT_MIN, INT_MAX, 0, 100), both({norepeats, high})},
      {"coordinates 2 to 100000", dom(65533, 2, 100000, 0, INT_MAX), both({norepeats, low, high})},
      {"repeats, 5000 points", dom(5000, INT_MIN, INT_MAX, 0, INT_MAX, true), high},
      {"wide", dom(102400, INT_MIN, INT_MAX, 0, INT_MAX, false, true), norepeats},
      {"wide with repeats", dom(102400, INT_MIN, INT_MAX, 0, INT_MAX, true, true), {}},
      {"sides from 5", dom(65533, INT_MIN, INT_MAX, 5, INT_MAX), both({{"08-sides-zero"}, norepeats, high})},
      {"one side length", dom(65533, INT_MIN, INT_MAX, 7, 7), both({small, {"08-sides-zero"}, norepeats, low, high})},
      {"coordinates 0 to 3", dom(65533, 0, 3, 0, INT_MAX),
       both({{"03-frame", "04-frame-turned", "05-diamond"}, norepeats, low, high})},
      {"coordinates 0 to 3, sides from 3", dom(65533, 0, 3, 3, INT_MAX),
       both({small, {"08-sides-zero", "17-two-windows"}, norepeats, low, high})},
  };
  for (const Row& r : rows)
    for (int k = 0; k < ncases; k++) {
      testjob t;
      std::string why;
      bool made = makecase(k, r.d, 1, &t, &why);
      std::string name = cases[k].name;
      SCOPED_TRACE(std::string(r.name) + ": " + name);
      EXPECT_EQ(made, r.out.count(name) == 0) << why;
      if (made) {
        EXPECT_LE((long long)t.pts.size(), r.d.nmax);
        for (auto [x, y] : t.pts) EXPECT_TRUE(x >= r.d.cmin && x <= r.d.cmax && y >= r.d.cmin && y <= r.d.cmax);
        EXPECT_TRUE(t.a >= r.d.smin && t.a <= r.d.smax && t.b >= r.d.smin && t.b <= r.d.smax);
      } else {
        EXPECT_FALSE(why.empty());
      }
    }
}

// A domain of one coordinate value: with repeats, the drawn tests put every point there; without,
// the reason is given.
TEST(TestSet, OneCoordinateValueStillDraws) {
  for (bool repeats : {true, false})
    for (int k = 0; k < nrandoms; k++) {
      SCOPED_TRACE(std::string(randoms[k].name) + (repeats ? " with repeats" : ""));
      domain d = dom(2, INT_MIN, INT_MIN, 0, INT_MAX, repeats, true);
      d.nmin = 2;
      genspec g;
      std::string why;
      if (!repeats) {
        EXPECT_FALSE(randomspec(k, d, &g, &why));
        EXPECT_EQ(why, "the domain's coordinates leave no room for a drawn set");
        continue;
      }
      ASSERT_TRUE(randomspec(k, d, &g, &why)) << why;
      std::vector<std::pair<int, int>> pts;
      ASSERT_TRUE(genpoints(g, &pts, &why)) << why;
      EXPECT_EQ(pts, (std::vector<std::pair<int, int>>{{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}}));
    }
}

// The large shapes scale into a narrow domain instead of vanishing, and keep their character.
TEST(TestSet, LargeShapesScaleDown) {
  domain d = dom(65533, INT_MIN, INT_MAX, 0, 100);
  testjob t;
  std::string why;
  ASSERT_TRUE(makecase(casenamed("16-one-window"), d, 1, &t, &why)) << why;
  EXPECT_EQ(t.a, 100);
  EXPECT_EQ(t.pts.size(), 101u * 101u);  // every point of one 100-by-100 window
  ASSERT_TRUE(makecase(casenamed("10-columns"), d, 1, &t, &why)) << why;
  std::set<int> xs;
  for (auto [x, y] : t.pts) xs.insert(x);
  EXPECT_EQ(xs.size(), 40u);
  EXPECT_LE(std::max(t.a, t.b), 100);
}

TEST(TestSet, PlantsAreJudgedByContent) {
  auto need = [](int k) {
    for (const plant& p : plants)
      if (p.need == k) return p;
    return plants[0];
  };
  testjob small;
  small.pts = {{0, 0}, {1, 1}};
  small.a = 5, small.b = 5;
  testjob low = small, high = small;
  low.pts = {{INT_MIN, 0}, {INT_MIN + 1, 0}};
  low.a = 10;
  high.pts = {{0, INT_MAX - 1}, {0, INT_MAX}};
  high.b = 10;
  std::string why;
  EXPECT_TRUE(catches(need(best16), small, 40000, 4, &why));
  EXPECT_FALSE(catches(need(best16), small, 1473, 4, &why));
  EXPECT_EQ(why, "no test has a best count above 32767");
  EXPECT_FALSE(catches(need(slowgrid), small, 2, 4, &why));
  EXPECT_FALSE(catches(need(slowrescan), small, 2, 4, &why));
  EXPECT_TRUE(catches(need(wrapxlow), low, 2, 4, &why));
  EXPECT_FALSE(catches(need(wrapylow), low, 2, 4, &why));
  EXPECT_TRUE(catches(need(wrapyhigh), high, 2, 4, &why));
  EXPECT_FALSE(catches(need(wrapxhigh), high, 2, 4, &why));
}

TEST(TestSet, DomainsThatNoFileMeets) {
  struct Case {
    domain d;
    bool meets;
  } const rows[] = {
      {domain(), true},
      {dom(65533, INT_MIN, INT_MAX, INT_MAX, INT_MAX), false},  // (a + 1)(b + 1) too large
      {dom(65533, INT_MIN, INT_MAX, INT_MAX, INT_MAX, false, true), true},
      {dom(65533, INT_MAX, INT_MAX, 5, 5), true},  // a count of 0 needs no coordinate
  };
  for (const Case& c : rows) {
    std::string why;
    EXPECT_EQ(meetable(c.d, &why), c.meets) << why;
  }
  domain crowded = dom(65533, 0, 1, 0, 0);
  crowded.nmin = 5;
  std::string why;
  EXPECT_FALSE(meetable(crowded, &why));
  EXPECT_EQ(why, "the coordinates hold fewer than 5 distinct points (--repeats allows more)");
  crowded.repeats = true;
  EXPECT_TRUE(meetable(crowded, &why));
  domain high = dom(65533, INT_MAX, INT_MAX, 5, 5);
  high.nmin = 1;
  EXPECT_FALSE(meetable(high, &why));
}

// bt draws a generator's {seed} from the SHA-512 of its command: FIPS 180-4's examples, one
// block and two.
TEST(TestSet, Sha512) {
  EXPECT_EQ(sha512hex("abc"),
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
            "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
  EXPECT_EQ(sha512hex("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
                      "mnopqrstnopqrstu"),
            "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
            "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909");
  EXPECT_EQ(sha512hex(""),
            "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
            "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
}

}  // namespace
