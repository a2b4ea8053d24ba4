// One orientation's sweep over only the points that a window of more than the best known count
// can hold. The plane is cut into cells of about w/k by h/k from the least x and y: a closed
// w-by-h window spans at most k + 1 columns and k + 1 rows of them, so it lies within the block
// of (k + 1) by (k + 1) cells whose corner is its lowest cell, and that block's count bounds
// it. The fullest block is swept exactly, for a real count; a window that beats the best known
// lies in a block of more, so every point outside such blocks is dropped and the rest swept.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "carver.h"
#include "search.h"
#include "workspace.h"

namespace {

// The cells of one orientation: column c holds x from x0 + c * cw on, row r y from y0 + r * ch.
struct lattice {
  long long x0, y0, cw, ch;
  int k, gx, gy;
};

// The finest cells whose grid, padded as bounded() pads it, has at most most cells, k at most 32;
// k is 0 where even one cell a window's side is too many.
lattice finest(const points& p, int w, int h, long long most) {
  lattice g{p.x[0], p.yy[0], 0, 0, 0, 0, 0};
  long long sx = (long long)p.x[p.n - 1] - g.x0, sy = (long long)p.yy[p.uniq - 1] - g.y0;
  for (int k = 32; k >= 1; k--) {
    long long cw = ((long long)w + k) / k, ch = ((long long)h + k) / k;  // ceil((side + 1) / k)
    long long gx = sx / cw + 1, gy = sy / ch + 1;
    if (gx <= most && gy <= most && (gx + k + 2) * (gy + k + 8) <= most) return {g.x0, g.y0, cw, ch, k, (int)gx, (int)gy};
  }
  return g;
}

// The cost rule's constants, fitted on callgrind's counts: cells in the grid a point, the least
// k that pays, the share of the points left where sweeping them all costs less, and the excess of
// a block's mean count over a window's, in standard deviations of a window's, past which blocks
// bound nothing.
const long long cellsper = 4;
const int leastk = 3;
const double mostkept = 0.5, excessbar = 2.2;

// Whether the points, spread evenly over the given share of the grid's cells, would fill every
// block past the best window: a window holds about mu of them, a block mu (k + 1)^2 / k^2, and
// the best window seldom beats mu by more than a few sqrt(mu).
bool crowded(const points& p, int w, int h, const lattice& g, double share) {
  double sx = (double)p.x[p.n - 1] - p.x[0] + 1, sy = (double)p.yy[p.uniq - 1] - p.yy[0] + 1;
  double mu = p.n * std::min(1.0, (w + 1.0) / sx) * std::min(1.0, (h + 1.0) / sy) / share;
  double grow = (g.k + 1.0) * (g.k + 1.0) / ((double)g.k * g.k) - 1;
  return mu * grow > excessbar * std::sqrt(mu);
}

// Four rows' block counts at once: GCC's and clang's vectors, which -O2 does not make of loops.
typedef int v4 __attribute__((vector_size(16)));
v4 load4(const int* s) {
  v4 v;
  std::memcpy(&v, s, sizeof v);
  return v;
}

void store4(int* s, v4 v) { std::memcpy(s, &v, sizeof v); }

// The counts of the blocks with corners in column c, rows r to r + 3: lo is the column's sums,
// hi those side columns on.
v4 four(const int* lo, const int* hi, int r, int side) { return load4(hi + r + side) - load4(lo + r + side) - load4(hi + r) + load4(lo + r); }

}  // namespace

bool mayprune(const points& p, int w, int h) {
  if (p.n == 0) return false;
  lattice g = finest(p, w, h, cellsper * p.n);
  return g.k >= leastk && !crowded(p, w, h, g, 1);
}

int bounded(points& p, workspace& ws, int w, int h, int known, path force, bool* pruned) {
  const int n = p.n;
  bool ignored;
  bool& paid = pruned ? *pruned : ignored;
  paid = false;
  auto whole = [&](int best) { return widesweep(p, ws.wide, w, h, anyisa, best); };
  if (force == sweeponly || n == 0) return whole(known);
  // Forced, the bounds take any grid of a few cells a point, or a small one, so that the tests
  // reach every step of them on small jobs.
  const bool costs = force != boundsonly;
  lattice g = finest(p, w, h, costs ? cellsper * n : std::max(cellsper * n, 4096LL));
  if (g.k < (costs ? leastk : 1) || (costs && crowded(p, w, h, g, 1))) return whole(known);
  paid = true;
  // Both sums are padded by empty columns and rows, so that no block's corner is clamped, and
  // the rows to a multiple of four.
  const int k = g.k, side = k + 1, gx = g.gx, gy = g.gy, rows = (gy + 3) & ~3, uniq = p.uniq;
  const int cols = gx + side + 1, st = (rows + side + 1 + 3) & ~3;
  const size_t area = (size_t)cols * st;
  int *first, *row, *sum, *pos, *keep;
  unsigned char* held;
  auto lay = [&](carver& c, int) {
    first = c.take<int>(gx + 1), row = c.take<int>(uniq), pos = c.take<int>(uniq + 1), keep = c.take<int>(n);
    sum = c.take<int>(area), held = c.take<unsigned char>((size_t)gx * rows);
  };
  auto* room = roomfor(ws.room, 4, sizeof(points) / sizeof(int) + 1);
  if (!room || !carve(ws.room, 3, 0, lay)) return paid = false, whole(known);
  points& sub = *new (room) points;

  const int *x = p.x, *yy = p.yy, *ry = p.ry;
  // Each column's first point, and each distinct y's row: both walks in order, no division.
  for (int c = 0, i = 0; c < gx; c++) {
    long long lo = g.x0 + c * g.cw;
    while (i < n && x[i] < lo) i++;
    first[c] = i;
  }
  first[gx] = n;
  for (int q = 0, r = 0; q < uniq; q++) {
    for (long long top = g.y0 + (r + 1) * g.ch; yy[q] >= top; top += g.ch) r++;
    row[q] = r;
  }
  // sum[c * st + r]: the points of the columns before c and the rows before r.
  std::fill(sum, sum + area, 0);
  int occupied = 0;
  for (int c = 0; c < gx; c++)
    for (int i = first[c]; i < first[c + 1]; i++) occupied += sum[(size_t)(c + 1) * st + row[ry[i] - 1] + 1]++ == 0;
  for (int c = 1; c < cols; c++) {
    int *s = sum + (size_t)c * st, *before = s - st;
    for (int r = 1; r < st; r++) s[r] += s[r - 1];
    for (int r = 0; r < st; r += 4) store4(s + r, load4(s + r) + load4(before + r));
  }
  // Block (c, r): columns c to c + k, rows r to r + k; those of rows gy and up hold nothing.
  auto column = [&](int c) { return sum + (size_t)c * st; };
  auto block = [&](int c, int r) { return four(column(c), column(c + side), r, side)[0]; };

  // The fullest block, swept exactly: its count is a real one.
  int bc = 0, br = 0, most = -1;
  for (int c = 0; c < gx; c++) {
    const int *lo = column(c), *hi = column(c + side);
    v4 m = four(lo, hi, 0, side);
    for (int r = 4; r < rows; r += 4) {
      v4 b = four(lo, hi, r, side);
      m = b > m ? b : m;
    }
    int t = std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
    if (t > most) most = t, bc = c;
  }
  while (block(bc, br) != most) br++;
  // The points of the sweep into sub, by their places in p, in p's order, each y renumbered
  // among theirs: by a pass over p's distinct y values, or for few points by sorting their own.
  auto into = [&](const int* of, int m) {
    int u = 0;
    if ((long long)m * 16 < uniq) {
      for (int t = 0; t < m; t++) pos[t] = ry[of[t]];
      std::sort(pos, pos + m);
      u = std::unique(pos, pos + m) - pos;
      for (int q = 0; q < u; q++) sub.yy[q] = yy[pos[q] - 1];
      for (int t = 0; t < m; t++) sub.ry[t] = std::lower_bound(pos, pos + u, ry[of[t]]) - pos + 1;
    } else {
      std::fill(pos, pos + uniq + 1, 0);
      for (int t = 0; t < m; t++) pos[ry[of[t]]] = 1;
      for (int q = 1; q <= uniq; q++)
        if (pos[q]) sub.yy[u] = yy[q - 1], pos[q] = ++u;
      for (int t = 0; t < m; t++) sub.ry[t] = pos[ry[of[t]]];
    }
    bool distinct = true;
    for (int t = 0; t < m; t++) {
      int i = of[t];
      sub.x[t] = x[i], sub.y[t] = p.y[i];
      distinct = distinct && (t == 0 || sub.x[t] != sub.x[t - 1] || sub.y[t] != sub.y[t - 1]);
    }
    sub.n = m, sub.uniq = u, sub.distinct = p.distinct || distinct, sub.byy = nullptr;
  };
  int b = 0;
  for (int i = first[bc]; i < first[std::min(bc + side, gx)]; i++)
    if (int r = row[ry[i] - 1]; r >= br && r <= br + k) keep[b++] = i;
  into(keep, b);
  int best = widesweep(sub, ws.wide, w, h, anyisa, known);
  if (most <= best) return best;
  // Clustered points crowd the cells that they occupy: fewer than points spread evenly would.
  double cellsall = (double)gx * gy, even = cellsall * -std::expm1(-n / cellsall);
  if (costs && crowded(p, w, h, g, std::min(1.0, occupied / even))) return paid = false, whole(best);

  // The blocks of more than best, listed while marking their cells costs less than a pass over
  // the points: none, and best is the count.
  int lives = 0;
  const int mostlives = costs ? n / side : n;
  int* list = keep;  // read before the points that are kept go there
  const v4 bar = {best, best, best, best};
  for (int c = 0; c < gx && lives <= mostlives; c++) {
    const int *lo = column(c), *hi = column(c + side);
    for (int r = 0; r < rows; r += 4) {
      v4 more = four(lo, hi, r, side) > bar;
      if ((more[0] | more[1] | more[2] | more[3]) == 0) continue;
      for (int j = 0; j < 4; j++)
        if (more[j] && lives < n) list[lives++] = c * rows + r + j;
    }
  }
  if (lives == 0) return best;
  if (lives > mostlives) return paid = false, whole(best);
  // A point is kept where a block of more than best holds its cell.
  std::memset(held, 0, (size_t)gx * rows);
  for (int t = 0; t < lives; t++) {
    int c = list[t] / rows, r = list[t] % rows, tall = std::min(r + side, gy) - r;
    for (int e = std::min(c + side, gx); c < e; c++) std::memset(held + (size_t)c * rows + r, 1, tall);
  }
  int m = 0;
  for (int c = 0; c < gx; c++) {
    const unsigned char* in = held + (size_t)c * rows;
    for (int i = first[c]; i < first[c + 1]; i++) {
      keep[m] = i;
      m += in[row[ry[i] - 1]];
    }
  }
  if (costs && m > n * mostkept) return paid = false, whole(best);
  into(keep, m);
  return widesweep(sub, ws.wide, w, h, anyisa, best);
}
