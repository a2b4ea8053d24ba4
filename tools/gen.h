// Job generator: the same seed and settings always give the same job, on any platform.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum { uniform, columns, rows, repeats, limits, nshapes };

extern const char* const shapenames[nshapes];

struct genspec {
  int n = 1000;                 // points
  long long lo = -100000000;    // coordinate range, both ends included
  long long hi = 100000000;
  long long a = 1000000, b = 3000000;
  int shape = uniform;
  int lines = 300;              // distinct x (columns) or y (rows) values
  uint64_t seed = 1;
};

// The points of the job, in the order they are to be listed. Every shape but repeats gives
// distinct points; limits ignores lo and hi and puts coordinates within (hi - lo) of the
// 32-bit ends. Returns false with *why set when the settings cannot be met.
bool genpoints(const genspec& g, std::vector<std::pair<int, int>>* pts, std::string* why);

// Sets the option opt of the generator's command line (-n, --lo, --hi, -a, -b, --shape,
// --lines) from its value v. False with *why set for an option not among them or a value it
// cannot take; with v null, only whether opt is among them.
bool genoption(const std::string& opt, const char* v, genspec* g, std::string* why);

// A small job's settings, drawn from the seed: 1 to 12 points of the shape seed % nshapes, often
// crowded into small spans and near 0 or at either 32-bit end, with sides from 0 up and at times
// at the 32-bit end.
genspec smallspec(uint64_t seed);

// A seed of any text: a whole number stands as it is, so that a seed names the job it always
// named; any other text is hashed to 64 bits.
uint64_t seedof(const std::string& text);

// The job file's text: the count, one point a line, then a and b.
std::string jobtext(const std::vector<std::pair<int, int>>& pts, long long a, long long b);
