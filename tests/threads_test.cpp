// Several threads solving or placing at once, each in a job, workspace and tree of its own, as
// the stress tool's workers solve, give every job's count and placement as one thread alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "helpers.h"
#include "gen.h"
#include "job.h"
#include "placement.h"
#include "tree.h"

namespace {

// What one thread solves and places in.
struct own {
  points p;
  workspace ws;
  tree t;
};

int count(const std::string& text, own& o) {
  int res = -1;
  std::string why;
  return solve(text.data(), text.size(), o.p, o.ws, &res, &why) == solved ? res : -1;
}

// Small jobs of every shape, and some of 20000 points that the bands, the cells' bounds and the
// sweep each take.
std::vector<std::string> jobs() {
  std::vector<std::string> all;
  std::string why;
  for (uint64_t seed = 0; seed < 200; seed++) {
    smalljob j;
    if (drawsmall(seed, &j, &why)) all.push_back(j.text);
  }
  for (long long side : {1000000LL, 6000000LL, 30000000LL}) {
    genspec g = genwith().n(20000).sides(side, 3 * side);
    std::vector<std::pair<int, int>> pts;
    if (genpoints(g, &pts, &why)) all.push_back(jobtext(pts, g.a, g.b));
  }
  return all;
}

TEST(Threads, SolvingAtOnceGivesEachCount) {
  const std::vector<std::string> all = jobs();
  std::vector<int> want;
  {
    auto o = std::make_unique<own>();
    for (const std::string& j : all) want.push_back(count(j, *o));
  }
  const int threads = 6;
  std::vector<std::vector<int>> got(threads, std::vector<int>(all.size(), -2));
  std::vector<std::thread> run;
  for (int t = 0; t < threads; t++)
    run.emplace_back([&, t] {
      auto o = std::make_unique<own>();
      for (int round = 0; round < 3; round++)
        for (size_t k = 0; k < all.size(); k++) {
          size_t j = (k * (t + 1) + round) % all.size();  // each thread in an order of its own
          got[t][j] = count(all[j], *o);
        }
    });
  for (std::thread& r : run) r.join();
  for (int t = 0; t < threads; t++)
    for (size_t j = 0; j < all.size(); j++) ASSERT_EQ(got[t][j], want[j]) << "thread " << t << ", job " << j;
}

// The best rectangle of every job, placed by six threads at once, as one thread places it.
TEST(Threads, PlacingAtOnceGivesEachPlacement) {
  const std::vector<std::string> all = jobs();
  auto place = [&](size_t j, own& o) {
    int a, b;
    std::string why;
    if (!readprepared(all[j], o.p, o.ws, &a, &b, &why)) return std::string("unread");
    placement q = bestplace(o.p, a, b, o.t);
    return std::to_string(q.count) + (q.turned ? " turned at " : " at ") + std::to_string(q.x0) + " " + std::to_string(q.y0);
  };
  std::vector<std::string> want;
  {
    auto o = std::make_unique<own>();
    for (size_t j = 0; j < all.size(); j++) want.push_back(place(j, *o));
  }
  const int threads = 6;
  std::vector<std::vector<std::string>> got(threads, std::vector<std::string>(all.size()));
  std::vector<std::thread> run;
  for (int t = 0; t < threads; t++)
    run.emplace_back([&, t] {
      auto o = std::make_unique<own>();
      for (size_t k = 0; k < all.size(); k++) {
        size_t j = (k + 37 * (size_t)t) % all.size();  // each thread from a start of its own
        got[t][j] = place(j, *o);
      }
    });
  for (std::thread& r : run) r.join();
  for (int t = 0; t < threads; t++)
    for (size_t j = 0; j < all.size(); j++) ASSERT_EQ(got[t][j], want[j]) << "thread " << t << ", job " << j;
}

}  // namespace
