// The coverage tree: exact node contents for small trees, and random range adds against a
// plain array of counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "tree.h"
#include "helpers.h"

namespace {

tree t;

// Entries of a that differ from 0, over the part of the tree a clear resets.
std::set<int> nonzero(const int* a, int val) {
  std::set<int> s;
  for (int k = 0; k < maxt; k++)
    if (a[k] != 0) {
      EXPECT_EQ(a[k], val) << "entry " << k;
      s.insert(k);
    }
  return s;
}

struct NodeCase : named {
  int n, l, r, d;
  std::set<int> cr, mx;  // the entries that hold d afterwards; all others hold 0
};

// Starts from arrays zero over their whole capacity, whatever ran before in this process.
class Tree : public testing::Test {
 protected:
  void SetUp() override {
    std::fill(t.mx, t.mx + maxt, 0);
    std::fill(t.cr, t.cr + maxt, 0);
  }
};

class TreeNodes : public Tree, public testing::WithParamInterface<NodeCase> {};

// The entries pinned one by one, as the layout of the heap (node k's children at 2k and 2k + 1)
// is the contract: place() descends by it to find where the best count lies.
TEST_P(TreeNodes, OneUpdateSetsExactlyTheseEntries) {
  const NodeCase& c = GetParam();
  int n = c.n;
  change(t, c.l, c.r, 1, 0, n + 5, c.d);
  EXPECT_EQ(nonzero(t.cr, c.d), c.cr);
  EXPECT_EQ(nonzero(t.mx, c.d), c.mx);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeNodes,
    testing::Values(
        NodeCase{"OneLeaf", 1, 1, 1, 1, {9}, {9, 4, 2, 1}},
        NodeCase{"ThreeLeavesWherePositionsShareANode", 3, 1, 3, 1, {17, 9, 10}, {17, 9, 10, 8, 4, 5, 2, 1}},
        NodeCase{"LeftmostPosition", 3, 0, 0, 1, {16}, {16, 8, 4, 2, 1}},
        NodeCase{"RightmostPosition", 3, 8, 8, 1, {15}, {15, 7, 3, 1}},
        NodeCase{"RootRangeStopsAtRoot", 3, 0, 8, 1, {1}, {1}},
        NodeCase{"NegativeAmountLeavesRootAtZero", 3, 2, 4, -1, {9, 5}, {9, 5}}),
    byname());

TEST_F(Tree, ClearResetsEveryUsedEntry) {
  int n = 100;
  change(t, 3, 50, 1, 0, n + 5, 7);
  change(t, 0, 105, 1, 0, n + 5, -2);
  clear(t, n);
  EXPECT_EQ(t.mx[1], 0);
  EXPECT_TRUE(nonzero(t.mx, 0).empty());
  EXPECT_TRUE(nonzero(t.cr, 0).empty());
}

TEST_F(Tree, OverlapsAndPeaks) {
  int n = 8;
  change(t, 2, 5, 1, 0, n + 5, 1);
  change(t, 4, 8, 1, 0, n + 5, 1);
  EXPECT_EQ(t.mx[1], 2);
  change(t, 2, 5, 1, 0, n + 5, -1);
  EXPECT_EQ(t.mx[1], 1);
  change(t, 4, 8, 1, 0, n + 5, -1);
  EXPECT_TRUE(nonzero(t.mx, 0).empty());
  EXPECT_TRUE(nonzero(t.cr, 0).empty());

  n = 10;
  clear(t, n);
  change(t, 1, 10, 1, 0, n + 5, 1);
  change(t, 5, 5, 1, 0, n + 5, 1);
  EXPECT_EQ(t.mx[1], 2);
}

// Random adds over random trees; the root must always be the largest plain count, and undoing
// every add must leave both arrays zero.
TEST_F(Tree, RandomAddsMatchPlainCounts) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 300; round++) {
    int n = std::uniform_int_distribution<int>(0, round < 250 ? 40 : 3000)(rng);
    int top = n + 5;
    clear(t, n);
    std::vector<int> cnt(top + 1, 0);
    struct Add { int l, r, d; };
    std::vector<Add> done;
    for (int step = 0; step < 60; step++) {
      int l = std::uniform_int_distribution<int>(0, top)(rng);
      int r = std::uniform_int_distribution<int>(l, top)(rng);
      int d = std::uniform_int_distribution<int>(-3, 3)(rng);
      change(t, l, r, 1, 0, top, d);
      done.push_back({l, r, d});
      for (int p = l; p <= r; p++) cnt[p] += d;
      ASSERT_EQ(t.mx[1], *std::max_element(cnt.begin(), cnt.end()))
          << "n=" << n << " step " << step << " added " << d << " on " << l << ".." << r;
    }
    for (const Add& a : done) change(t, a.l, a.r, 1, 0, top, -a.d);
    ASSERT_TRUE(nonzero(t.mx, 0).empty()) << "n=" << n;
    ASSERT_TRUE(nonzero(t.cr, 0).empty()) << "n=" << n;
  }
}

// The plain recursive update, as a model: the tree must hold exactly what it would hold.
int rmx[maxt], rcr[maxt];
void plain(int l, int r, int k, int lo, int hi, int d) {
  if (l == lo && r == hi) {
    rcr[k] += d;
    rmx[k] += d;
    return;
  }
  int mid = (lo + hi) / 2;
  if (r <= mid) {
    plain(l, r, 2 * k, lo, mid, d);
  } else if (l > mid) {
    plain(l, r, 2 * k + 1, mid + 1, hi, d);
  } else {
    plain(l, mid, 2 * k, lo, mid, d);
    plain(mid + 1, r, 2 * k + 1, mid + 1, hi, d);
  }
  rmx[k] = std::max(rmx[2 * k], rmx[2 * k + 1]) + rcr[k];
}

TEST_F(Tree, EveryEntryMatchesPlainRecursiveUpdate) {
  std::mt19937 rng(5);
  for (int round = 0; round < 40; round++) {
    int n = std::uniform_int_distribution<int>(0, round < 30 ? 100 : maxn)(rng);
    int top = n + 5;
    SetUp();
    std::fill(rmx, rmx + maxt, 0);
    std::fill(rcr, rcr + maxt, 0);
    for (int step = 0; step < 200; step++) {
      int l = std::uniform_int_distribution<int>(0, top)(rng);
      int r = std::min(top, l + std::uniform_int_distribution<int>(0, step % 2 ? 3 : top)(rng));
      int d = step % 3 ? 1 : -1;
      change(t, l, r, 1, 0, top, d);
      plain(l, r, 1, 0, top, d);
    }
    ASSERT_TRUE(std::equal(t.mx, t.mx + maxt, rmx)) << "n=" << n;
    ASSERT_TRUE(std::equal(t.cr, t.cr + maxt, rcr)) << "n=" << n;
  }
}

TEST_F(Tree, LargestTreeStaysWithinCapacity) {
  int n = maxn;
  clear(t, n);
  // Every leaf, including the deepest ones at the right end.
  for (int p = 0; p <= n + 5; p++) change(t, p, p, 1, 0, n + 5, 1);
  EXPECT_EQ(t.mx[1], 1);
  change(t, 0, n + 5, 1, 0, n + 5, 1);
  EXPECT_EQ(t.mx[1], 2);
}

}  // namespace
