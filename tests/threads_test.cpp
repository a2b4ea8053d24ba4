// The core built for threads (TOLVARIC_PER_THREAD), as the stress tool links it: several threads
// solving at once, each into points of its own, give every job's count as one thread alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gen.h"
#include "job.h"

namespace {

int count(const std::string& text, points& p) {
  int res = -1;
  std::string why;
  return solve(text.data(), text.size(), p, &res, &why) == solved ? res : -1;
}

// Small jobs of every shape, and some of 20000 points that the bands and the sweep each take.
std::vector<std::string> jobs() {
  std::vector<std::string> all;
  std::string why;
  for (uint64_t seed = 0; seed < 200; seed++) {
    genspec g = smallspec(seed);
    std::vector<std::pair<int, int>> pts;
    if (genpoints(g, &pts, &why)) all.push_back(jobtext(pts, g.a, g.b));
  }
  for (long long side : {1000000LL, 30000000LL}) {
    genspec g;
    g.n = 20000;
    g.a = side, g.b = 3 * side;
    std::vector<std::pair<int, int>> pts;
    if (genpoints(g, &pts, &why)) all.push_back(jobtext(pts, g.a, g.b));
  }
  return all;
}

TEST(Threads, SolvingAtOnceGivesEachCount) {
  const std::vector<std::string> all = jobs();
  std::vector<int> want;
  {
    auto p = std::make_unique<points>();
    for (const std::string& j : all) want.push_back(count(j, *p));
  }
  const int threads = 6;
  std::vector<std::vector<int>> got(threads, std::vector<int>(all.size(), -2));
  std::vector<std::thread> run;
  for (int t = 0; t < threads; t++)
    run.emplace_back([&, t] {
      auto p = std::make_unique<points>();
      for (int round = 0; round < 3; round++)
        for (size_t k = 0; k < all.size(); k++) {
          size_t j = (k * (t + 1) + round) % all.size();  // each thread in an order of its own
          got[t][j] = count(all[j], *p);
        }
    });
  for (std::thread& r : run) r.join();
  for (int t = 0; t < threads; t++)
    for (size_t j = 0; j < all.size(); j++) ASSERT_EQ(got[t][j], want[j]) << "thread " << t << ", job " << j;
}

}  // namespace
