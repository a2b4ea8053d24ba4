// What a set of valid test files reaches: the ranges of the count, the coordinates and the
// sides against the domain's ends, and how many files have each feature that a test set of
// the problem should have. A feature that the domain rules out is not counted as missed.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "domain.h"
#include "points.h"
#include "workspace.h"

struct reach {
  enum { turned, straight, all, one, above16, manyy, unsorted, zero, square, far, repeat, features };
  int files = 0;
  long long nlo = INT_MAX, nhi = INT_MIN, clo = INT_MAX, chi = INT_MIN, slo = INT_MAX, shi = INT_MIN;
  int have[features] = {};

  // Adds the valid job read into p in the file's order, with sides a and b; it runs the solver
  // in ws, whose count goes to *count where given, and leaves p prepared, each repeated point
  // once. False when memory runs out.
  bool add(points& p, workspace& ws, int a, int b, int* count = nullptr);
};

// The feature's words, as the summary lists them.
extern const char* const featurename[reach::features];

// Whether d allows a job with feature k.
bool possible(const domain& d, int k);

// What r misses of d: each end not reached and each possible feature that no file has.
std::vector<std::string> missed(const reach& r, const domain& d);

// The summary that tolvaric-val prints.
std::string summary(const reach& r, const domain& d);
