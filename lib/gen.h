// Job generator: the same seed and settings always give the same job, on any platform.
#pragma once

#include <getopt.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "domain.h"

// splitmix64: the same numbers from a seed on every platform.
struct rng {
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, m), without modulo bias; m > 0.
  uint64_t below(uint64_t m) {
    uint64_t lim = UINT64_MAX - UINT64_MAX % m;
    uint64_t v;
    do v = next();
    while (v >= lim);
    return v % m;
  }
  long long in(long long lo, long long hi) { return lo + (long long)below((uint64_t)(hi - lo) + 1); }
};

// A shape of the generator's jobs, as one row of what the code asks of it: a new shape is a new
// row of shapes[], and the usage lists it.
struct shape {
  const char* name;
  const char* help;  // its line in the usage
  char lines;        // 'x' or 'y': that coordinate on --lines distinct values; 0 for neither
  bool ends;         // coordinates within hi - lo of either end of the domain, not in lo..hi
  bool twice;        // half the points drawn, the rest copies of them: needs --repeats
  // Distinct points around `clusters` centres uniform over lo..hi, within a spread of theirs on
  // each axis (boxes), or normally spread with the spread as deviation; 0 clusters for neither.
  // The row gives the defaults, which --clusters and --spread replace: the spread is the
  // range's span over `spreadof`.
  int clusters;
  int spreadof;
  bool gauss;
};
extern const shape shapes[];
extern const int nshapes;
// The shapes that code asks for by name, as their places in shapes[].
enum { uniform, columns, rows, repeats, limits, clustered, gaussian };

// The distinct points that shape s can draw over a span of coordinates, with lines of them.
double cellsof(const shape& s, long long span, long long lines);

struct genspec {
  int n = 1000;                 // points
  long long lo = -100000000;    // coordinate range, both ends included
  long long hi = 100000000;
  long long a = 1000, b = 3000;
  int shape = uniform;
  int lines = 300;              // distinct x (columns) or y (rows) values
  uint64_t seed = 1;
  long long bottom = INT_MIN, top = INT_MAX;  // the ends that limits crowds against
  int clusters = 0;             // the clustered shapes' centres, and their spread: 0 for the
  long long spread = 0;         // shape's own
};

// The points of the job, in the order they are to be listed. Every shape but repeats gives
// distinct points; limits ignores lo and hi and puts coordinates within (hi - lo) of bottom and
// top. Returns false with *why set when the settings cannot be met.
bool genpoints(const genspec& g, std::vector<std::pair<int, int>>* pts, std::string* why);

// The options of the generator's command line, for getopt_long: -n, --lo, --hi, -a, -b,
// --shape, --lines, --clusters and --spread.
extern const char genshorts[];
extern const option genopts[];

// Whether key is one of genopts; then it is set from v, or *why says what is wrong.
bool genoption(int key, const char* v, genspec* g, std::string* why);

// Fits g to d: true when every job it makes lies in d, with limits crowding against d's ends;
// else false with *why naming the rule that the settings break.
bool genfit(genspec* g, const domain& d, std::string* why);

// A small job's settings, drawn from the seed: 1 to 12 points of one of the five shapes by seed % 5, often
// crowded into small spans and near 0 or at either 32-bit end, with sides from 0 up and at times
// at the 32-bit end.
genspec smallspec(uint64_t seed);

// A seed of any text: a whole number stands as it is, so that a seed names the job it always
// named; any other text is hashed to 64 bits.
uint64_t seedof(const std::string& text);

// The job file's text: the count, one point a line, then a and b.
std::string jobtext(const std::vector<std::pair<int, int>>& pts, long long a, long long b);
