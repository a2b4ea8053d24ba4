// The shrinking's passes in-process, over predicates with no process to run: what each keeps,
// the 1-minimal job it ends at, and a stop that cuts it short.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "helpers.h"
#include "shrink.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

const stops never = [] { return std::string(); };

testjob job(const Points& pts, long long a, long long b) {
  testjob j;
  j.pts = pts, j.a = a, j.b = b;
  return j;
}

// Predicates whose smallest job is known, each from a job far from it.
TEST(Shrink, EndsAtTheSmallestJobThatKeepsTheFailure) {
  struct Row {
    const char* name;
    keeps holds;
    testjob from, to;
  } const rows[] = {
      {"three points", [](const testjob& j) { return j.pts.size() >= 3; },
       job(pointsby(40, [](int k) { return std::pair<int, int>{k * 1000 - 7, -k * 333}; }), 90, 4000),
       job({{0, 0}, {0, 0}, {0, 0}}, 0, 0)},
      {"a point at x 1000 or more", [](const testjob& j) {
         for (auto [x, y] : j.pts)
           if (x >= 1000) return true;
         return false;
       },
       job({{-5, 7}, {123456, -99}, {3, 3}}, 17, 2), job({{1000, 0}}, 0, 0)},
      {"a side of 5 or more", [](const testjob& j) { return j.a >= 5 || j.b >= 5; },
       job({{1, 2}, {3, 4}}, 3, 2147483647), job({}, 0, 5)},
      {"the job as it stands", [](const testjob& j) { return j.pts == Points{{-2147483648, 2147483647}} && j.a == 9; },
       job({{-2147483648, 2147483647}}, 9, 9), job({{-2147483648, 2147483647}}, 9, 0)},
  };
  for (const Row& r : rows) {
    testjob j = r.from;
    shrunk s = shrink(j, r.holds, never);
    EXPECT_TRUE(s.minimal) << r.name << ": " << s.cut;
    EXPECT_EQ(j.pts, r.to.pts) << r.name;
    EXPECT_EQ(j.a, r.to.a) << r.name;
    EXPECT_EQ(j.b, r.to.b) << r.name;
    EXPECT_GT(s.used, 0) << r.name;
  }
}

// A stop ends it at once, with its reason, and no candidate is tried past it; a job that
// already fits no smaller one still counts its tries.
TEST(Shrink, StopCutsItShortWithTheReason) {
  testjob j = job(pointsby(64, [](int k) { return std::pair<int, int>{k, k}; }), 10, 10);
  long long tried = 0;
  keeps holds = [&](const testjob& c) { return ++tried, c.pts.size() >= 2; };
  stops after5 = [&] { return tried >= 5 ? std::string("out of runs") : std::string(); };
  shrunk s = shrink(j, holds, after5);
  EXPECT_FALSE(s.minimal);
  EXPECT_EQ(s.cut, "out of runs");
  EXPECT_EQ(s.used, 5);
  EXPECT_EQ(tried, 5);
  EXPECT_GE(j.pts.size(), 2u);

  testjob none = job({}, 0, 0);
  shrunk z = shrink(none, [](const testjob&) { return true; }, never);
  EXPECT_TRUE(z.minimal);
  EXPECT_EQ(z.used, 0);
}

}  // namespace
