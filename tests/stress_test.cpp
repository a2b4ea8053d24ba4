// The whole solver against a plain brute force on small random jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "job.h"

namespace {

struct Pt {
  long long x, y;
};

// Tries every rectangle whose left side is at some point's x and bottom at some point's y.
int brute(const std::vector<Pt>& p, long long a, long long b) {
  int best = 0;
  for (auto [w, h] : {std::pair{a, b}, std::pair{b, a}})
    for (const Pt& l : p)
      for (const Pt& d : p) {
        int c = 0;
        for (const Pt& q : p) c += l.x <= q.x && q.x <= l.x + w && d.y <= q.y && q.y <= d.y + h;
        best = std::max(best, c);
      }
  return best;
}

TEST(Stress, SmallRandomJobsMatchBruteForce) {
  std::mt19937 rng(7);
  auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
  for (int round = 0; round < 600; round++) {
    int cnt = (int)pick(0, 12);
    long long span = pick(0, 1) ? pick(0, 4) : pick(0, 30);  // small spans repeat points
    long long base = 0;
    switch (round % 3) {
      case 1: base = INT_MAX - span; break;
      case 2: base = INT_MIN; break;
    }
    long long a = pick(0, span + 2), b = pick(0, span + 2);
    if (round % 10 == 9) a = pick(0, 1) ? INT_MAX : INT_MAX - pick(0, 5);
    std::vector<Pt> p(cnt);
    std::string job = std::to_string(cnt) + "\n";
    for (Pt& q : p) {
      q = {base + pick(0, span), base + pick(0, span)};
      job += std::to_string(q.x) + " " + std::to_string(q.y) + "\n";
    }
    job += std::to_string(a) + " " + std::to_string(b) + "\n";
    int res = -1;
    std::string why;
    ASSERT_EQ(solve(job.data(), job.size(), &res, &why), solved) << why << "\njob:\n" << job;
    ASSERT_EQ(res, brute(p, a, b)) << "job:\n" << job;
  }
}

}  // namespace
