// A plain brute force for small jobs: every rectangle whose left side is at some point's x and
// bottom at some point's y, in both orientations. Sums are formed in 64 bits.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

inline int brute(const std::vector<std::pair<int, int>>& p, long long a, long long b) {
  int best = 0;
  for (auto [w, h] : {std::pair{a, b}, std::pair{b, a}})
    for (auto [lx, ly] : p)
      for (auto [dx, dy] : p) {
        int c = 0;
        for (auto [qx, qy] : p) c += lx <= qx && qx <= lx + w && dy <= qy && qy <= dy + h;
        best = std::max(best, c);
      }
  return best;
}
