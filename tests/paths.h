// The two ways to an orientation's count, each forced through the tests' switch, on the
// prepared job.
#pragma once

#include <string>

#include "coverage.h"

// "" when the bands and the sweep agree on w along x and h along y; else both counts.
inline std::string disagree(int w, int h) {
  bool fell;
  searchpath = 1;
  int bands = search(w, h, &fell);
  searchpath = 2;
  int swept = search(w, h, &fell);
  searchpath = 0;
  return bands == swept ? "" : "bands " + std::to_string(bands) + ", sweep " + std::to_string(swept);
}
