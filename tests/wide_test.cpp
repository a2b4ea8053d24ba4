// The wide tree of prefix sums against the plain coverage tree, entry by entry: the same range
// adds on both, and the root's best compared after each, over sizes at every leaf and node
// boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "helpers.h"
#include "tree.h"
#include "wide.h"

#ifdef TOLVARIC_WIDE

namespace {

tree plain;
widetree wide;

// Both trees over positions 0..last, where a range l..r is the wide tree's +d at l and -d past
// r, none where r is the last position.
struct Both {
  int last;
  isa use;
  Both(int size, isa u) : last(size), use(u) {
    std::fill(plain.mx, plain.mx + maxt, 0);
    std::fill(plain.cr, plain.cr + maxt, 0);
    wideclear(wide, last);
  }
  void add(int l, int r, int d) {
    change(plain, l, r, 1, 0, last, d);
    widechange(wide, l, r == last ? 0 : r + 1, d, use);
  }
};

// Leaves hold 32 positions and nodes 16 children: sizes on each side of their edges.
const int sizes[] = {0, 1, 2, 30, 31, 32, 33, 63, 64, 511, 512, 513, 8191, 8192, 8193, 65535, maxn};

// Each test runs on the SSE2 tree and on the AVX2 one, each forced.
// One of the tree's vectors, forced.
struct Width {
  isa use;
  const char* name;
};
void PrintTo(const Width& w, std::ostream* os) { *os << w.name; }

class Wide : public testing::TestWithParam<Width> {
 protected:
  void SetUp() override {
    if (GetParam().use == avx2isa && !wideavx2()) GTEST_SKIP() << "this CPU has no AVX2";
  }
};

TEST_P(Wide, RandomRangesAgreeAfterEachChange) {
  std::mt19937 rng(7);
  for (int last : sizes) {
    Both t(last, GetParam().use);
    std::vector<std::pair<int, int>> held;
    for (int step = 0; step < 3000; step++) {
      std::uniform_int_distribution<int> pos(0, last);
      // Short ranges meet in a leaf, long ones only near the root.
      int l = pos(rng), len = rng() % 3 == 0 ? (int)(rng() % 40) : pos(rng);
      int r = std::min(last, l + len);
      if (!held.empty() && rng() % 3 == 0) {
        size_t k = rng() % held.size();
        t.add(held[k].first, held[k].second, -1);
        held.erase(held.begin() + k);
      } else {
        t.add(l, r, 1);
        held.push_back({l, r});
      }
      ASSERT_EQ(widebest(wide), plain.mx[1]) << "size " << last << ", step " << step;
    }
  }
}

// +1 and -1 at the first and the last position, and over the whole range.
TEST_P(Wide, EndsAndWholeRange) {
  for (int last : sizes) {
    Both t(last, GetParam().use);
    const std::pair<int, int> ranges[] = {{0, 0}, {last, last}, {0, last}, {0, last / 2}, {last / 2, last}};
    for (auto [l, r] : ranges) {
      t.add(l, r, 1);
      ASSERT_EQ(widebest(wide), plain.mx[1]) << "size " << last << ", +1 on " << l << ".." << r;
    }
    for (auto [l, r] : ranges) {
      t.add(l, r, -1);
      ASSERT_EQ(widebest(wide), plain.mx[1]) << "size " << last << ", -1 on " << l << ".." << r;
    }
    EXPECT_EQ(widebest(wide), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Vectors, Wide, testing::Values(Width{sse2isa, "SSE2"}, Width{avx2isa, "AVX2"}), byname());

}  // namespace

#endif
