// Cells first: one orientation's count from the points in any order, without the sort. The plane
// is cut into cells of about w/k by h/k from the least x and y; a window whose lower left corner
// lies in cell (c, r) holds only points of the block of cells c..c+k by r..r+k, so that block's
// count bounds every such window. Blocks are read by their bounds, and only those whose bound
// beats the best count so far are counted exactly: the cells that every such window holds whole
// count from the sums, and each point of the ring around them holds for the corners in an
// interval of x and one of y within the cell, so the block's best is the points that hold for
// every corner, plus the best depth of the intervals of x of the points that hold for every y,
// plus that of y, found together with the points that depend on both by a sweep along x. Where
// rings hold many points, a bound by eighths of the cell, which sorts none, comes between.
#include <algorithm>
#include <cstdint>

#include "carver.h"
#include "costs.h"
#include "grid.h"
#include "runners.h"
#include "workspace.h"

namespace {

// One orientation's window over a sheet's cells: w by h, it spans at most kx + 1 columns and
// ky + 1 rows, and holds columns c + 1 to c + jx - 1 and rows r + 1 to r + iy - 1 whole wherever
// its corner lies in cell (c, r).
struct fit {
  int w, h, kx, ky, jx, iy;
};

fit fitof(const lattice& g, int w, int h) {
  return {w, h, (int)((w + g.cw - 1) / g.cw), (int)((h + g.ch - 1) / g.ch), (int)((w + 1LL) / g.cw), (int)((h + 1LL) / g.ch)};
}

// The points in cell order, columns first, and the cells' sums, as the cells' bounds lay theirs
// out: rows padded to a multiple of four, and empty columns and rows past the last, so that no
// block is cut at an edge.
struct sheet {
  lattice g;
  int rows, st;    // the padded rows, and a column's stride in sum
  int* sum;        // sum[c * st + r]: the points of the columns before c and the rows before r
  int *xs, *ys;    // the points, in cell order: cell (c, r)'s from down(c, r) on
  int *rxs, *rys;  // where many blocks are read, the same in rows' order: from across(r, c) on
  int *roomx, *roomy;   // their room, n and n + gy ints, free once the points are placed
  const int* column(int c) const { return sum + (size_t)c * st; }
  int down(int c, int r) const { return column(c)[g.gy] + column(c + 1)[r] - column(c)[r]; }
  int across(int r, int c) const { return column(g.gx)[r] + column(c)[r + 1] - column(c)[r]; }
  int block(int c, int r, const fit& rc) const { return four(column(c), column(c + rc.kx + 1), r, rc.ky + 1)[0]; }
  // The points of columns c0 to c1 - 1, rows r0 to r1 - 1.
  int within(int c0, int c1, int r0, int r1) const {
    const int *lo = column(c0), *hi = column(c1);
    return hi[r1] - lo[r1] - hi[r0] + lo[r0];
  }
};

// v / d for v below 2^32, by a double's reciprocal put right: no division a point.
struct divider {
  uint64_t d;
  double inv;
  explicit divider(uint64_t by) : d(by), inv(1.0 / (double)by) {}
  uint64_t of(uint64_t v) const {
    uint64_t q = (uint64_t)(int64_t)((double)(int64_t)v * inv);  // signed: one instruction each way
    q -= q * d > v;
    q += (q + 1) * d <= v;
    return q;
  }
};

// A point's corners within a cell: lo to hi of x (or y), from the cell's first.
struct stretch {
  long long lo, hi;
};

// The corners of x in the cell from x0 on, cw wide, whose window of width w holds v.
stretch holds(long long v, long long x0, long long cw, long long w) { return {std::max(0LL, v - w - x0), std::min(cw - 1, v - x0)}; }

// The deepest point of the stretches' ends in ev, each 2 * place + 1 for a start and 2 * (end + 1)
// for an end, sorted: ends first where they meet, as a stretch is closed.
int deepest(long long* ev, int m) {
  std::sort(ev, ev + m);
  int depth = 0, most = 0;
  for (int i = 0; i < m; i++) most = std::max(most, depth += ev[i] & 1 ? 1 : -1);
  return most;
}

// A change along x: at pos, a stretch of x that starts or ends (what < 0: -1 and -2), or a point
// that depends on both starts or ends holding (2 b and 2 b + 1, b its place in bx and by).
struct xstep {
  long long pos;
  int what;
};

// The scratch of exact(): room for the ends of every stretch of a block of `most` points, and
// for the tree over the corners' y that its sweep keeps.
struct ends {
  long long *ex, *ey, *at;
  stretch *bx, *by;
  xstep* ch;
  int *top, *add;  // the tree: a node's most, and what was added to all of it
};

// The most, over the places of y at[0..m-1] (ascending), of the stretches added there, in a tree
// of `size` leaves (a power of two): ranges added to, the root's most read.
struct depths {
  int size, *top, *add;
  void reset(int m) {
    for (size = 1; size < m; size *= 2) {}
    std::fill(top, top + 2 * size, 0), std::fill(add, add + 2 * size, 0);
  }
  void range(int l, int r, int v) {  // places l to r - 1
    int a = l + size, b = r + size;
    for (int i = a, j = b; i < j; i /= 2, j /= 2) {
      if (i & 1) top[i] += v, add[i] += v, i++;
      if (j & 1) --j, top[j] += v, add[j] += v;
    }
    for (int i = a / 2; i > 0; i /= 2) top[i] = std::max(top[2 * i], top[2 * i + 1]) + add[i];
    for (int i = (b - 1) / 2; i > 0; i /= 2) top[i] = std::max(top[2 * i], top[2 * i + 1]) + add[i];
  }
  int most() const { return top[1]; }
};

// The best over the cell's corners of the x-only stretches' depth at x plus the y-only ones' at y
// plus the points that depend on both and hold at (x, y): a sweep along x, the latter two kept
// for every start of a stretch of y in a tree. A best lies where some stretch starts, in x and
// in y, as it only falls where one ends.
int sweepboth(ends& e, int nx, int ny, int nb) {
  int m = 0;
  for (int i = 0; i < ny; i += 2) e.at[m++] = e.ey[i] / 2;  // 2 lo + 1
  for (int b = 0; b < nb; b++) e.at[m++] = e.by[b].lo;
  std::sort(e.at, e.at + m);
  m = (int)(std::unique(e.at, e.at + m) - e.at);
  depths t{0, e.top, e.add};
  t.reset(m);
  auto places = [&](stretch s, int v) {
    t.range((int)(std::lower_bound(e.at, e.at + m, s.lo) - e.at), (int)(std::upper_bound(e.at, e.at + m, s.hi) - e.at), v);
  };
  for (int i = 0; i < ny; i += 2) places({e.ey[i] / 2, e.ey[i + 1] / 2 - 1}, 1);
  int nc = 0;
  for (int i = 0; i < nx; i += 2) e.ch[nc++] = {e.ex[i] / 2, -1}, e.ch[nc++] = {e.ex[i + 1] / 2, -2};
  for (int b = 0; b < nb; b++) e.ch[nc++] = {e.bx[b].lo, 2 * b}, e.ch[nc++] = {e.bx[b].hi + 1, 2 * b + 1};
  std::sort(e.ch, e.ch + nc, [](const xstep& u, const xstep& v) { return u.pos < v.pos; });
  int best = t.most(), depth = 0;
  for (int i = 0; i < nc;) {
    for (long long pos = e.ch[i].pos; i < nc && e.ch[i].pos == pos; i++) {
      int what = e.ch[i].what;
      if (what < 0)
        depth += what == -1 ? 1 : -1;
      else
        places(e.by[what / 2], what & 1 ? -1 : 1);
    }
    best = std::max(best, depth + t.most());
  }
  return best;
}

// Block (c, r)'s parts for one window: its first cell's corner; its last column and row; the
// columns between its first and its last ones, c + 1 to mid - 1; its last rows, outer to top; and
// the points of the cells that every window with its corner in cell (c, r) holds whole.
struct rim {
  long long x0, y0;
  int last, top, mid, outer, sure;
};

inline rim rimof(const sheet& sh, int c, int r, const fit& rc) {
  const lattice& g = sh.g;
  const int top = std::min(r + rc.ky, g.gy - 1);
  return {g.x0 + c * g.cw,
          g.y0 + r * g.ch,
          std::min(c + rc.kx, g.gx - 1),
          top,
          std::min(c + std::max(rc.jx, 1), g.gx),
          std::min(r + std::max(rc.iy, 1), top + 1),
          rc.jx > 1 && rc.iy > 1 ? sh.within(c + 1, c + rc.jx, r + 1, r + rc.iy) : 0};
}

// The points of block (c, r) that some window with its corner in cell (c, r) holds, each passed
// to f with the corners for which it does, and their count where every such window holds them.
// The cells that every such window holds whole are counted from the sums: only the ring around
// them is read, the first column and the last ones, and the first row and the last ones of the
// columns between.
template <class F>
int ring(const sheet& sh, int c, int r, const fit& rc, F f) {
  const lattice& g = sh.g;
  const rim b = rimof(sh, c, r, rc);
  int sure = b.sure;
  auto take = [&](const int* xs, const int* ys, int i0, int i1) {
    for (int i = i0; i < i1; i++) {
      stretch sx = holds(xs[i], b.x0, g.cw, rc.w), sy = holds(ys[i], b.y0, g.ch, rc.h);
      if (sx.lo > sx.hi || sy.lo > sy.hi) continue;
      if (sx.lo == 0 && sx.hi == g.cw - 1 && sy.lo == 0 && sy.hi == g.ch - 1)
        sure++;
      else
        f(sx, sy);
    }
  };
  for (int j = c; j <= b.last; j = j == c ? b.mid : j + 1) take(sh.xs, sh.ys, sh.down(j, r), sh.down(j, b.top + 1));
  if (sh.rxs) {
    for (int i = r; c + 1 < b.mid && i <= b.top; i = i == r ? b.outer : i + 1) take(sh.rxs, sh.rys, sh.across(i, c + 1), sh.across(i, b.mid));
  } else {
    for (int j = c + 1; j < b.mid; j++) {
      take(sh.xs, sh.ys, sh.down(j, r), sh.down(j, r + 1));
      take(sh.xs, sh.ys, sh.down(j, b.outer), sh.down(j, b.top + 1));
    }
  }
  return sure;
}

// Which eighth of a cell cw wide an offset u in it lies in, floor(8 u / cw), by a double's
// product leaning one way: at most that eighth for the start of a stretch, at least it for the
// end, so that the eighths counted cover the stretch.
struct eighths {
  double down, up;
  explicit eighths(long long cw) : down(8.0 / (double)cw * (1 - 1e-12)), up(8.0 / (double)cw * (1 + 1e-12)) {}
  int from(long long u) const { return (int)((double)u * down); }
  int to(long long u) const { return std::min(7, (int)((double)u * up)); }
};

// A bound on exact() that sorts nothing, from the ring's parts: the points of the first column
// that every y holds count in the eighths of the corners' x up to theirs, those of the last
// columns in the eighths from theirs on, and so for y; those that depend on both count whole.
int eighthbound(const sheet& sh, int c, int r, const fit& rc) {
  const lattice& g = sh.g;
  const rim b = rimof(sh, c, r, rc);
  const long long x0 = b.x0, y0 = b.y0, w = rc.w, h = rc.h;
  const eighths ex(g.cw), ey(g.ch);
  const int top = b.top, mid = b.mid, inner = r + 1, outer = b.outer;  // every y holds rows inner to outer - 1
  int lx[8] = {}, hx[8] = {}, ly[8] = {}, hy[8] = {};                  // by eighth: held up to it, and from it
  int both = 0;
  for (int j = c; j <= b.last; j = j == c ? mid : j + 1) {
    const int from = sh.down(j, inner), to = sh.down(j, outer);
    both += from - sh.down(j, r) + sh.down(j, top + 1) - to;
    if (j == c) {
      for (int i = from; i < to; i++) lx[ex.to(sh.xs[i] - x0)]++;
    } else {
      for (int i = from; i < to; i++) {
        long long u = std::max(0LL, sh.xs[i] - w - x0);
        if (u < g.cw) hx[ex.from(u)]++;
      }
    }
  }
  auto lower = [&](const int* ys, int i0, int i1) {
    for (int i = i0; i < i1; i++) ly[ey.to(ys[i] - y0)]++;
  };
  auto higher = [&](const int* ys, int i0, int i1) {
    for (int i = i0; i < i1; i++) {
      long long u = std::max(0LL, ys[i] - h - y0);
      if (u < g.ch) hy[ey.from(u)]++;
    }
  };
  if (c + 1 < mid && sh.rxs) {
    lower(sh.rys, sh.across(r, c + 1), sh.across(r, mid));
    for (int i = outer; i <= top; i++) higher(sh.rys, sh.across(i, c + 1), sh.across(i, mid));
  } else {
    for (int j = c + 1; j < mid; j++) lower(sh.ys, sh.down(j, r), sh.down(j, inner)), higher(sh.ys, sh.down(j, outer), sh.down(j, top + 1));
  }
  // In an eighth, the points held up to it or past, and those held from it or before.
  for (int e = 6; e >= 0; e--) lx[e] += lx[e + 1], ly[e] += ly[e + 1];
  int mx = 0, my = 0;
  for (int e = 0, ux = 0, uy = 0; e < 8; e++) mx = std::max(mx, lx[e] + (ux += hx[e])), my = std::max(my, ly[e] + (uy += hy[e]));
  return b.sure + both + mx + my;
}

// The best count of the windows whose corner lies in cell (c, r).
int exact(const sheet& sh, int c, int r, const fit& rc, ends& e) {
  const lattice& g = sh.g;
  int nx = 0, ny = 0, nb = 0;
  int sure = ring(sh, c, r, rc, [&](stretch sx, stretch sy) {
    if (sy.lo == 0 && sy.hi == g.ch - 1) {
      e.ex[nx++] = 2 * sx.lo + 1, e.ex[nx++] = 2 * (sx.hi + 1);
    } else if (sx.lo == 0 && sx.hi == g.cw - 1) {
      e.ey[ny++] = 2 * sy.lo + 1, e.ey[ny++] = 2 * (sy.hi + 1);
    } else {
      e.bx[nb] = sx, e.by[nb] = sy, nb++;
    }
  });
  return sure + (nb == 0 ? deepest(e.ex, nx) + deepest(e.ey, ny) : sweepboth(e, nx, ny, nb));
}

// Whether points spread evenly over the span would fill the blocks of g too far past the best
// window: a block holds its area's share of a window's mu.
bool crowded(const lattice& g, const span& s, int n, int w, int h) {
  const fit rc = fitof(g, w, h);
  double sx = (double)(s.x1 - s.x0) + 1, sy = (double)(s.y1 - s.y0) + 1;
  double grow = (rc.kx + 1.0) * g.cw / (w + 1.0) * ((rc.ky + 1.0) * g.ch / (h + 1.0)) - 1;
  return overfilled(windowmean(n, sx, sy, w, h), grow, cost::cellsexcess);
}

// How the points lie, judged on a sample of them, one in n / 4096 over the reading order: spread,
// or crowding a few cells, as clustered ones do, where the groups serve them (fewer cells of g
// than a sample of points spread evenly would); and then in clumps that fit in a window, as tight
// boxes' do, where cells first serves them too (one in four of the sample, at least
// cost::clumpsper to each block of k by k cells that they occupy). Where the room cannot be had,
// spread.
enum clumping { unclumped, smallclumps, largeclumps };

clumping clumpsof(const points& p, const lattice& g, workspace& ws) {
  const int m = std::min(p.n, cost::cellssample), step = p.n / m, k = g.k;
  const int bx = (g.gx + k - 1) / k, by = (g.gy + k - 1) / k;  // the blocks of k by k cells
  const long long cells = (long long)g.gx * g.gy, blocks = (long long)bx * by;
  const long long words = std::max((cells + 63) / 64, (blocks + 63) / 64);
  auto* seen = reinterpret_cast<uint64_t*>(roomfor(ws.room, 3, (size_t)2 * words));
  if (!seen) return unclumped;
  // The cells that the sample's points fill, one in `every`, each cell taken from its column
  // and row; those by a double's reciprocal, not put right, as a share is judged.
  const double perx = 1.0 / (double)g.cw, pery = 1.0 / (double)g.ch;
  auto fill = [&](int every, auto cell) {
    std::fill(seen, seen + words, 0);
    long long filled = 0;
    for (int j = 0, i = 0; j < m; j += every, i += every * step) {
      uint64_t cx = std::min<uint64_t>((uint64_t)((double)((long long)p.x[i] - g.x0) * perx), g.gx - 1);
      uint64_t cy = std::min<uint64_t>((uint64_t)((double)((long long)p.y[i] - g.y0) * pery), g.gy - 1);
      uint64_t at = cell(cx, cy), bit = 1ull << (at & 63);
      filled += (seen[at >> 6] & bit) == 0;
      seen[at >> 6] |= bit;
    }
    return filled;
  };
  if (fill(1, [&](uint64_t cx, uint64_t cy) { return cx * g.gy + cy; }) >= cost::cellsfilled * evenfill(m, (double)cells)) return unclumped;
  const uint64_t byk = ((1ull << 32) + k - 1) / k;  // cx / k as (cx byk) >> 32: exact below 2^32 / k
  long long clumps = fill(4, [&](uint64_t cx, uint64_t cy) { return (cx * byk >> 32) * by + (cy * byk >> 32); });
  return (m + 3) / 4 >= cost::clumpsper * clumps ? smallclumps : largeclumps;
}

// The points of sh copied into rows' order: taken in cell order, columns first, each goes to
// the next place of its row, which `next` holds, the rows' starts on entry.
void acrossrows(sheet& sh, int n, int* next) {
  const divider ch((uint64_t)sh.g.ch);
  for (int i = 0; i < n; i++) {
    int at = next[ch.of((uint64_t)((long long)sh.ys[i] - sh.g.y0))]++;
    sh.rxs[at] = sh.xs[i], sh.rys[at] = sh.ys[i];
  }
}

}  // namespace

bool cellsfirstpays(const points& p, workspace& ws, int w, int h) {
  const int n = p.n, m = std::min(n, cost::cellssample), step = n / m;
  span s{p.x[0], p.x[0], p.y[0], p.y[0]};
  for (int j = 1, i = step; j < m; j++, i += step) {
    s.x0 = std::min<long long>(s.x0, p.x[i]), s.x1 = std::max<long long>(s.x1, p.x[i]);
    s.y0 = std::min<long long>(s.y0, p.y[i]), s.y1 = std::max<long long>(s.y1, p.y[i]);
  }
  const long long most = (long long)(cost::cellsfirstper * n);
  lattice g = finest(s.x0, s.x1, s.y0, s.y1, w, h, most, cost::cellsfinest);
  // Clumps are judged on cells no finer than 32 a window's side, where the sample's points
  // still share cells.
  return g.k > 0 && !crowded(g, s, n, w, h) && clumpsof(p, finest(s.x0, s.x1, s.y0, s.y1, w, h, most), ws) != largeclumps;
}

span spanof(const points& p) {
  const int n = p.n, *x = p.x, *y = p.y;
  // Four lanes at a time, in GCC's and clang's vectors: SSE2 has no 32-bit minimum of its own.
  v4 x0 = {x[0], x[0], x[0], x[0]}, x1 = x0, y0 = {y[0], y[0], y[0], y[0]}, y1 = y0;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    v4 u = load4(x + i), v = load4(y + i);
    x0 = u < x0 ? u : x0, x1 = u > x1 ? u : x1, y0 = v < y0 ? v : y0, y1 = v > y1 ? v : y1;
  }
  span s{x0[0], x1[0], y0[0], y1[0]};
  for (int j = 1; j < 4; j++)
    s.x0 = std::min<long long>(s.x0, x0[j]), s.x1 = std::max<long long>(s.x1, x1[j]), s.y0 = std::min<long long>(s.y0, y0[j]),
    s.y1 = std::max<long long>(s.y1, y1[j]);
  for (; i < n; i++)
    s.x0 = std::min<long long>(s.x0, x[i]), s.x1 = std::max<long long>(s.x1, x[i]), s.y0 = std::min<long long>(s.y0, y[i]),
    s.y1 = std::max<long long>(s.y1, y[i]);
  return s;
}

namespace {

// The cells for both orientations of an a by b window, where the sides are alike: square, k
// along the shorter side from 32 down, the finest whose sums fit `most` as finest()'s do; k is
// the longer side's reach, 0 where none fits.
lattice squares(const span& s, int a, int b, long long most) {
  const long long lo = std::min(a, b), hi = std::max(a, b);
  for (int k = 32; k >= 1; k--) {
    long long c = (lo + k) / k, far = (hi + c - 1) / c;  // ceil((lo + 1) / k), ceil(hi / c)
    long long gx = (s.x1 - s.x0) / c + 1, gy = (s.y1 - s.y0) / c + 1;
    if (gx <= most && gy <= most && (gx + far + 2) * (gy + far + 8) <= most) return {s.x0, s.y0, c, c, (int)far, (int)gx, (int)gy};
  }
  return {s.x0, s.y0, 0, 0, 0, 0, 0};
}

// p's points laid into the cells of g, in cell order columns first, with the cells' sums; the
// sums padded so that no block of a window that spans at most g.k + 1 cells is cut at an edge.
// False where the room cannot be had.
bool laycells(const points& p, workspace& ws, const lattice& g, sheet& sh) {
  const int n = p.n, side = g.k + 1, gx = g.gx, gy = g.gy, rows = (gy + 3) & ~3;
  const int cols = gx + side + 1, st = (rows + side + 1 + 3) & ~3, cells = gx * gy;
  const size_t area = (size_t)cols * st;
  sh = sheet{g, rows, st, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  // The cells' ends while the points are placed, and each point's cell, lie where the copy in
  // rows' order goes once they are placed.
  int *cellof, *start;
  auto room = [&](carver& c, int m) {
    sh.sum = c.take<int>(area), sh.xs = c.take<int>(m), sh.ys = c.take<int>(m);
    cellof = c.take<int>(m), start = c.take<int>(std::max((size_t)cells, (size_t)m + gy));
  };
  if (!carve(ws.room, 3, n, room)) return false;
  sh.roomx = cellof, sh.roomy = start;
  int* sum = sh.sum;
  // Each point's cell, counted into the sums' cell of the next column and row.
  std::fill(sum, sum + area, 0);
  const divider cw((uint64_t)g.cw), ch((uint64_t)g.ch);
  for (int i = 0; i < n; i++) {
    int cx = (int)cw.of((uint64_t)((long long)p.x[i] - g.x0)), cy = (int)ch.of((uint64_t)((long long)p.y[i] - g.y0));
    cellof[i] = cx * gy + cy;
    sum[(size_t)(cx + 1) * st + cy + 1]++;
  }
  for (int c = 1; c < cols; c++) {
    int *col = sum + (size_t)c * st, *before = col - st;
    for (int r = 1; r < st; r++) col[r] += col[r - 1];
    for (int r = 0; r < st; r += 4) store4(col + r, load4(col + r) + load4(before + r));
  }
  // Each cell's end in cell order: the columns before its own, and its own rows up to it; the
  // points then placed from the ends back.
  for (int c = 0; c < gx; c++) {
    const int *lo = sh.column(c) + 1, *hi = sh.column(c + 1) + 1, before = lo[st - 2];
    int* at = start + (size_t)c * gy;
    const v4 base = {before, before, before, before};
    int r = 0;
    for (; r + 4 <= gy; r += 4) store4(at + r, base + load4(hi + r) - load4(lo + r));
    for (; r < gy; r++) at[r] = before + hi[r] - lo[r];
  }
  for (int i = n - 1; i >= 0; i--) {
    int at = --start[cellof[i]];
    sh.xs[at] = p.x[i], sh.ys[at] = p.y[i];
  }
  return true;
}

// One orientation's count, w by h, over the n points laid in sh, as countcells() says.
ending among(sheet& sh, workspace& ws, int n, int w, int h, bool costs, int* best) {
  const lattice& g = sh.g;
  const fit rc = fitof(g, w, h);
  const int gx = g.gx, gy = g.gy, rows = sh.rows, wide = rc.kx + 1, high = rc.ky + 1, cells = gx * gy;
  // The fullest block, counted exactly first, so that best is a real count early.
  int fc = 0, most = fullest(sh.sum, sh.st, gx, rows, wide, high, &fc);
  if (most <= *best) return counted;
  int fr = 0;
  while (sh.block(fc, fr, rc) != most) fr++;
  // A block's points that exact() reads: its ring, the share of its cells that some window with
  // its corner in the block's first cell leaves out.
  const double ring = 1 - (double)std::max(rc.jx - 1, 0) * std::max(rc.iy - 1, 0) / ((double)wide * high);
  const double budget = costs ? cost::cellswork * n : 1e300;
  // The most blocks listed: forced, every block.
  const int cap = costs ? (int)std::min<double>(n, budget / (most > 0 ? most * ring : 1)) + 1 : cells + 1;
  ends e;
  int *list, *bound, *from;
  auto scratch = [&](carver& c, int m) {
    e.ex = c.take<long long>(2 * (size_t)m), e.ey = c.take<long long>(2 * (size_t)m), e.at = c.take<long long>(m);
    e.bx = c.take<stretch>(m), e.by = c.take<stretch>(m), e.ch = c.take<xstep>(2 * (size_t)m);
    e.top = c.take<int>(4 * (size_t)m), e.add = c.take<int>(4 * (size_t)m);
    list = c.take<int>(2 * (size_t)cap), bound = c.take<int>(cap), from = c.take<int>((size_t)m + 2);
  };
  if (!carve(ws.room, 4, most, scratch)) return handed;
  int first = exact(sh, fc, fr, rc, e);
  *best = std::max(*best, first);
  // The blocks that can still beat it, listed with their bounds while their rings' points stay
  // within a budget a point, past which the sweep costs less; then counted exactly from the
  // largest bound down, until none left can beat the best.
  int live = 0;
  double points = 0;
  const v4 bar = {*best, *best, *best, *best};
  for (int c = 0; c < gx; c++) {
    const int *lo = sh.column(c), *hi = sh.column(c + wide);
    for (int r = 0; r < rows; r += 4) {
      v4 b = four(lo, hi, r, high);
      v4 more = b > bar;
      if ((more[0] | more[1] | more[2] | more[3]) == 0) continue;
      for (int j = 0; j < 4; j++)
        if (more[j]) {
          if (live == cap || (points += b[j] * ring) > budget) return handed;
          list[live] = c * rows + r + j, bound[live++] = b[j];
        }
    }
  }
  // Where the listed blocks cross more columns between their first and last than the job has
  // points, the rows between are read from a copy in rows' order, made once for the sheet.
  if (!sh.rxs && (double)live * rc.jx > cost::copyruns * n) {
    sh.rxs = sh.roomx, sh.rys = sh.roomy;
    int* next = sh.roomy + n;  // past rys: the cells' ends, read no more
    for (int r = 0; r < gy; r++) next[r] = sh.column(gx)[r];
    acrossrows(sh, n, next);
  }
  // Where rings hold many points, a bound by eighths of a cell, which sorts none, comes first;
  // forced, always.
  const bool eighthsfirst = !costs || most * ring >= cost::eighthsfrom;
  // By bound, largest first: a counting sort over the bounds above best.
  std::fill(from, from + most + 2, 0);
  for (int i = 0; i < live; i++) from[most - bound[i] + 1]++;
  for (int v = 1; v <= most + 1; v++) from[v] += from[v - 1];
  int* sorted = list + live;
  for (int i = 0; i < live; i++) sorted[from[most - bound[i]]++] = list[i];
  for (int i = 0; i < live; i++) {
    int c = sorted[i] / rows, r = sorted[i] % rows;
    if (sh.block(c, r, rc) <= *best) break;
    if (c == fc && r == fr) continue;  // counted first
    if (eighthsfirst && eighthbound(sh, c, r, rc) <= *best) continue;
    *best = std::max(*best, exact(sh, c, r, rc, e));
  }
  return counted;
}

}  // namespace

int countcells(const points& p, workspace& ws, int a, int b, int turns, const span& s, bool costs, int* best) {
  const int n = p.n;
  if (n == 0) return turns;
  const long long most = (long long)(cost::cellsfirstper * n) + (costs ? 0 : 4096);
  // Where the sides are alike and windows sparse, one grid of square cells serves both
  // orientations, where its blocks are not crowded in either: the points are laid once.
  lattice g = finest(s.x0, s.x1, s.y0, s.y1, a, b, most, cost::cellsfinest);
  bool alike = turns == 2 && std::max(a, b) <= cost::alike * std::min(a, b) && g.k <= cost::alikek;
  if (alike) {
    lattice q = squares(s, a, b, most);
    alike = q.k > 0 && !(costs && (crowded(q, s, n, a, b) || crowded(q, s, n, b, a)));
    if (alike) g = q;
  }
  sheet sh{};
  for (int t = 0; t < turns; t++) {
    const int w = t ? b : a, h = t ? a : b;
    if (t && !alike) g = finest(s.x0, s.x1, s.y0, s.y1, w, h, most, cost::cellsfinest);
    if (g.k == 0) return t;
    if (costs && !alike && crowded(g, s, n, w, h)) return t;  // the clumped ones cellsfirstpays() turned away
    if ((t == 0 || !alike) && !laycells(p, ws, g, sh)) return t;
    if (among(sh, ws, n, w, h, costs, best) != counted) return t;
  }
  return turns;
}
