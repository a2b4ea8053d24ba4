// The grid of cells that the cells' bounds and cells first both lay over a job: its cells, the
// finest that fits a budget, and its blocks' counts from 2-D sums, four rows at a time in GCC's
// and clang's vectors, which -O2 does not make of loops.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

// The cells of one orientation: column c holds x from x0 + c * cw on, row r y from y0 + r * ch;
// a closed window spans at most k + 1 of each.
struct lattice {
  long long x0, y0, cw, ch;
  int k, gx, gy;
};

// The finest cells over x0..x1 by y0..y1, k from `top` down to 1, whose sums, laid out with rows
// padded to a multiple of four and empty columns and rows past the last, take at most `most`
// cells; k is 0 where even one cell a window's side is too many.
inline lattice finest(long long x0, long long x1, long long y0, long long y1, int w, int h, long long most, int top = 32) {
  for (int k = top; k >= 1; k--) {
    long long cw = ((long long)w + k) / k, ch = ((long long)h + k) / k;  // ceil((side + 1) / k)
    long long gx = (x1 - x0) / cw + 1, gy = (y1 - y0) / ch + 1;
    if (gx <= most && gy <= most && (gx + k + 2) * (gy + k + 8) <= most) return {x0, y0, cw, ch, k, (int)gx, (int)gy};
  }
  return {x0, y0, 0, 0, 0, 0, 0};
}

// Whether points spread evenly, mu to a window, would fill a block past the best window: a block
// holds about mu (1 + grow) of them (grid k's, mu (k + 1)^2 / k^2), and the best window seldom
// beats mu by more than `bar` sqrt(mu).
inline bool overfilled(double mu, double grow, double bar) { return mu * grow * grow > bar * bar; }  // mu grow > bar sqrt(mu)
inline double blockgrowth(int k) { return (k + 1.0) * (k + 1.0) / ((double)k * k) - 1; }
// The points that a window w by h holds, on average, where n spread evenly over sx by sy.
inline double windowmean(double n, double sx, double sy, int w, int h) { return n * std::min(1.0, (w + 1.0) / sx) * std::min(1.0, (h + 1.0) / sy); }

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
// and rows (a multiple of four) of block corners, blocks wide columns by high rows; its column in
// *at.
inline int fullest(const int* sum, int st, int gx, int rows, int wide, int high, int* at) {
  int most = -1;
  for (int c = 0; c < gx; c++) {
    const int *lo = sum + (size_t)c * st, *hi = lo + (size_t)wide * st;
    v4 m = four(lo, hi, 0, high);
    for (int r = 4; r < rows; r += 4) {
      v4 b = four(lo, hi, r, high);
      m = b > m ? b : m;
    }
    int t = m[0] > m[1] ? m[0] : m[1], u = m[2] > m[3] ? m[2] : m[3];
    if ((t > u ? t : u) > most) most = t > u ? t : u, *at = c;
  }
  return most;
}
