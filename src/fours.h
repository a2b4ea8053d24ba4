// Four rows of block counts at once, from the 2-D sums of a grid of cells: GCC's and clang's
// vectors, which -O2 does not make of loops. The cells' bounds and cells first both take them.
#pragma once

#include <cstddef>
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

// The count of the fullest block of a grid whose sums have column c at sum + c * st, gx columns
// and rows (a multiple of four) of block corners, blocks side cells wide; its column in *at.
inline int fullest(const int* sum, int st, int gx, int rows, int side, int* at) {
  int most = -1;
  for (int c = 0; c < gx; c++) {
    const int *lo = sum + (size_t)c * st, *hi = lo + (size_t)side * st;
    v4 m = four(lo, hi, 0, side);
    for (int r = 4; r < rows; r += 4) {
      v4 b = four(lo, hi, r, side);
      m = b > m ? b : m;
    }
    int t = m[0] > m[1] ? m[0] : m[1], u = m[2] > m[3] ? m[2] : m[3];
    if ((t > u ? t : u) > most) most = t > u ? t : u, *at = c;
  }
  return most;
}
