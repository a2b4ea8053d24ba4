// Four rows of block counts at once, from the 2-D sums of a grid of cells: GCC's and clang's
// vectors, which -O2 does not make of loops. The cells' bounds and cells first both take them.
#pragma once

#include <cstring>

typedef int v4 __attribute__((vector_size(16)));
inline v4 load4(const int* s) {
  v4 v;
  std::memcpy(&v, s, sizeof v);
  return v;
}

inline void store4(int* s, v4 v) { std::memcpy(s, &v, sizeof v); }

// The counts of the blocks with corners in column c, rows r to r + 3: lo is the column's sums,
// hi those side columns on.
inline v4 four(const int* lo, const int* hi, int r, int side) { return load4(hi + r + side) - load4(lo + r + side) - load4(hi + r) + load4(lo + r); }
