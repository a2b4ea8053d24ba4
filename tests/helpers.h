// What the suites share: a parameterised case named by its row, the small generated jobs of
// every shape, a job text read and prepared as the solver does, and a job's points by a rule.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gen.h"
#include "job.h"

// A row of a table of cases that is named: gtest prints it by its name, through this base's
// operator<<, which it finds by argument-dependent lookup.
struct named {
  const char* name;
};
inline std::ostream& operator<<(std::ostream& os, const named& c) { return os << c.name; }

// A parameterised case's name: its row's `name`.
struct byname {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& i) const {
    return i.param.name;
  }
};

// The generator's settings in one expression, each field by name from the defaults:
// genwith().n(2000).range(-1000, 1000).shape(rows).
struct genwith {
  genspec g;
  genwith& n(int v) { return g.n = v, *this; }
  genwith& range(long long lo, long long hi) { return g.lo = lo, g.hi = hi, *this; }
  genwith& sides(long long a, long long b) { return g.a = a, g.b = b, *this; }
  genwith& shape(int s) { return g.shape = s, *this; }
  genwith& lines(int k) { return g.lines = k, *this; }
  genwith& seed(uint64_t s) { return g.seed = s, *this; }
  genwith& clusters(int k, long long spread) { return g.clusters = k, g.spread = spread, *this; }
  operator genspec() const { return g; }
};

// The small job that smallspec(seed) sets, drawn, with its text.
struct smalljob {
  std::vector<std::pair<int, int>> pts;
  long long a = 0, b = 0;
  std::string text;
};

inline bool drawsmall(uint64_t seed, smalljob* j, std::string* why) {
  genspec g = smallspec(seed);
  j->pts.clear();
  if (!genpoints(g, &j->pts, why)) return false;
  j->a = g.a, j->b = g.b;
  j->text = jobtext(j->pts, g.a, g.b);
  return true;
}

// Reads the job text into p and prepares it in ws, as the solver does; false with *why.
inline bool readprepared(const std::string& text, points& p, workspace& ws, int* a, int* b, std::string* why) {
  if (readjob(text.data(), text.size(), p, a, b, why) != solved) return false;
  return prepare(p, ws) || (*why = "out of memory", false);
}

// n points, point k at at(k).
template <class At>
std::vector<std::pair<int, int>> pointsby(int n, At at) {
  std::vector<std::pair<int, int>> pts;
  for (int k = 0; k < n; k++) pts.push_back(at(k));
  return pts;
}
