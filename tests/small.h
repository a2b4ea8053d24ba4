// Small generated jobs of every shape for tests against a plain model: few points crowded into
// small spans or spread to the 32-bit ends, repeats among them, and sides from 0 to INT_MAX.
#pragma once

#include <algorithm>
#include <climits>
#include <random>

#include "gen.h"

// The settings of round `round`, drawn from rng.
inline genspec smallspec(std::mt19937& rng, int round) {
  auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
  genspec g;
  g.seed = round;
  g.shape = round % nshapes;
  long long span = pick(0, 1) ? pick(0, 4) : pick(0, 30);  // small spans crowd the points
  g.lo = pick(0, 1) ? -span / 2 : INT_MIN;
  g.hi = g.lo + span;
  g.lines = (int)pick(1, std::min(span + 1, 4LL));
  long long cells = (span + 1) * (g.shape == columns || g.shape == rows ? g.lines : span + 1);
  g.n = (int)std::min<long long>(pick(0, 12), cells / 2);
  g.a = pick(0, 1) ? pick(0, 1) : pick(0, span + 2);  // tiny sides make full windows likely
  g.b = pick(0, 1) ? pick(0, 1) : pick(0, span + 2);
  if (round % 10 == 9) g.a = pick(0, 1) ? INT_MAX : INT_MAX - pick(0, span);
  return g;
}
