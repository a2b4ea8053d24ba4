// The cells' bounds and the groups: one orientation's sweep over only the points that a window
// of more than the best known count can hold. The plane is cut into cells of about w/k by h/k
// from the least x and y: a closed w-by-h window spans at most k + 1 columns and k + 1 rows of
// them, so it lies within the block of (k + 1) by (k + 1) cells whose corner is its lowest cell,
// and that block's count bounds it. The fullest block is swept exactly, for a real count; a window that beats the best known
// lies in a block of more, so every point outside such blocks is dropped and the rest swept.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "carver.h"
#include "costs.h"
#include "grid.h"
#include "runners.h"
#include "wide.h"
#include "workspace.h"

namespace {

// The finest cells over q's points that fit `most`.
lattice finest(const points& p, int w, int h, long long most) {
  return ::finest(p.x[0], p.x[p.n - 1], p.yy[0], p.yy[p.uniq - 1], w, h, most);
}

// Whether the points, spread evenly over the given share of the grid's cells, would fill every
// block past the best window.
bool crowded(const points& p, int w, int h, const lattice& g, double share) {
  double sx = (double)p.x[p.n - 1] - p.x[0] + 1, sy = (double)p.yy[p.uniq - 1] - p.yy[0] + 1;
  return overfilled(windowmean(p.n, sx, sy, w, h) / share, blockgrowth(g.k), cost::excessbar);
}

// Whether grid g may pay by the cost rule, before any point is counted: k not below the least, and
// the points, spread evenly over their span, not filling every block past the best window.
bool promising(const points& q, int w, int h, const lattice& g) { return g.k >= cost::leastk && !crowded(q, w, h, g, 1); }

// The points of q at its places of[0..m), ascending, as sub's, in q's order, with u distinct y
// values: their x and y, and whether any repeats; sub's yy and ry are the caller's to fill.
void copied(const points& q, const int* of, int m, int u, points& sub) {
  const int *x = q.x, *y = q.y;
  bool distinct = true;
  for (int t = 0; t < m; t++) {
    int i = of[t];
    sub.x[t] = x[i], sub.y[t] = y[i];
    distinct = distinct && (t == 0 || sub.x[t] != sub.x[t - 1] || sub.y[t] != sub.y[t - 1]);
  }
  sub.n = m, sub.uniq = u, sub.distinct = q.distinct || distinct, sub.byy = nullptr;
}

// The points of q at its places of[0..m), ascending, into sub in q's order, each y renumbered
// among theirs: by a pass over q's distinct y values, or for few points by sorting their own.
// pos holds max(m, q.uniq + 1) ints.
void into(const points& q, const int* of, int m, int* pos, points& sub) {
  const int *yy = q.yy, *ry = q.ry, uniq = q.uniq;
  int u = 0;
  if ((long long)m * 16 < uniq) {
    for (int t = 0; t < m; t++) pos[t] = ry[of[t]];
    std::sort(pos, pos + m);
    u = std::unique(pos, pos + m) - pos;
    for (int r = 0; r < u; r++) sub.yy[r] = yy[pos[r] - 1];
    for (int t = 0; t < m; t++) sub.ry[t] = std::lower_bound(pos, pos + u, ry[of[t]]) - pos + 1;
  } else {
    std::fill(pos, pos + uniq + 1, 0);
    for (int t = 0; t < m; t++) pos[ry[of[t]]] = 1;
    for (int r = 1; r <= uniq; r++)
      if (pos[r]) sub.yy[u] = yy[r - 1], pos[r] = ++u;
    for (int t = 0; t < m; t++) sub.ry[t] = pos[ry[of[t]]];
  }
  copied(q, of, m, u, sub);
}

// Whether gaps between the ascending values v[0..m) next to each other, more than side apart,
// cover more than `share` of their span, and are `fewest` or more; read four at a time in
// vectors, and only until they do. A gap fits 32 bits unsigned, and so does any sum of them.
bool gapped(const int* v, int m, int side, double share, int fewest) {
  typedef uint32_t u4 __attribute__((vector_size(16)));
  const long long bar = (long long)(share * ((double)v[m - 1] - v[0]));
  const u4 wide = {(uint32_t)side, (uint32_t)side, (uint32_t)side, (uint32_t)side};
  u4 in = {0, 0, 0, 0}, gaps = in;
  auto enough = [&](long long more, long long count) {
    return (long long)in[0] + in[1] + in[2] + in[3] + more > bar && (long long)gaps[0] + gaps[1] + gaps[2] + gaps[3] + count >= fewest;
  };
  int i = 1;
  for (; i + 4 <= m; i += 4) {
    u4 a, b;
    std::memcpy(&a, v + i, sizeof a);
    std::memcpy(&b, v + i - 1, sizeof b);
    u4 d = a - b, big = (u4)(d > wide);
    in += d & big, gaps -= big;
    if ((i & 255) == 1 && enough(0, 0)) return true;
  }
  long long more = 0, count = 0;
  for (; i < m; i++)
    if (uint32_t d = (uint32_t)v[i] - (uint32_t)v[i - 1]; d > (uint32_t)side) more += d, count++;
  return enough(more, count);
}

// The points that the bounds sweep, in room 4; null when memory runs out.
points* subroom(workspace& ws) {
  int* room = roomfor(ws.room, 4, sizeof(points) / sizeof(int) + 1);
  return room ? new (room) points : nullptr;
}

// The counts of grid g over q's points, in room 3: a block (c, r) is the columns c to c + k and
// the rows r to r + k, and those of rows gy and up hold nothing.
struct cells {
  lattice g;
  int side, rows, st;  // k + 1; the rows, padded to a multiple of four; a column's stride in sum
  int occupied;        // the cells that hold a point
  int* first;          // column c's points: first[c] to first[c + 1] - 1, in q's x order
  int* row;            // the row of each distinct y
  int* sum;            // sum[c * st + r]: the points of the columns before c and the rows before r
  int *pos, *keep;     // into()'s scratch, and the points that are swept
  unsigned char* held;  // the cells that a block of more than the best holds
  const int* column(int c) const { return sum + (size_t)c * st; }
};

// Counts q's points into grid g: false when memory runs out. Both sums are padded by empty
// columns and rows, so that no block's corner is clamped.
bool countcells(const points& q, workspace& ws, const lattice& g, cells& cl) {
  const int n = q.n, k = g.k, side = k + 1, gx = g.gx, gy = g.gy, rows = (gy + 3) & ~3, uniq = q.uniq;
  const int cols = gx + side + 1, st = (rows + side + 1 + 3) & ~3;
  const size_t area = (size_t)cols * st;
  cl.g = g, cl.side = side, cl.rows = rows, cl.st = st;
  auto lay = [&](carver& c, int) {
    cl.first = c.take<int>(gx + 1), cl.row = c.take<int>(uniq), cl.pos = c.take<int>(uniq + 1), cl.keep = c.take<int>(n);
    cl.sum = c.take<int>(area), cl.held = c.take<unsigned char>((size_t)gx * rows);
  };
  if (!carve(ws.room, 3, 0, lay)) return false;
  const int *x = q.x, *yy = q.yy, *ry = q.ry;
  int *first = cl.first, *row = cl.row, *sum = cl.sum;
  // Each column's first point, and each distinct y's row: both walks in order, no division.
  for (int c = 0, i = 0; c < gx; c++) {
    long long lo = g.x0 + c * g.cw;
    while (i < n && x[i] < lo) i++;
    first[c] = i;
  }
  first[gx] = n;
  for (int v = 0, r = 0; v < uniq; v++) {
    for (long long top = g.y0 + (r + 1) * g.ch; yy[v] >= top; top += g.ch) r++;
    row[v] = r;
  }
  std::fill(sum, sum + area, 0);
  int occupied = 0;
  for (int c = 0; c < gx; c++)
    for (int i = first[c]; i < first[c + 1]; i++) occupied += sum[(size_t)(c + 1) * st + row[ry[i] - 1] + 1]++ == 0;
  for (int c = 1; c < cols; c++) {
    int *s = sum + (size_t)c * st, *before = s - st;
    for (int r = 1; r < st; r++) s[r] += s[r - 1];
    for (int r = 0; r < st; r += 4) store4(s + r, load4(s + r) + load4(before + r));
  }
  cl.occupied = occupied;
  return true;
}

// The cells that n points occupy, against those that n points spread evenly would occupy.
double filled(const lattice& g, const cells& cl, int n) { return cl.occupied / evenfill(n, (double)g.gx * g.gy); }

int block(const cells& cl, int c, int r) { return four(cl.column(c), cl.column(c + cl.side), r, cl.side)[0]; }

// The blocks of more than best, as c * rows + r into cl.keep, which holds n: how many there are,
// counted while at most `most`, and listed while the list has room.
int lives(const cells& cl, int n, int best, int most) {
  const int gx = cl.g.gx, rows = cl.rows, side = cl.side;
  int live = 0, *list = cl.keep;
  const v4 bar = {best, best, best, best};
  for (int c = 0; c < gx && live <= most; c++) {
    const int *lo = cl.column(c), *hi = cl.column(c + side);
    for (int r = 0; r < rows; r += 4) {
      v4 more = four(lo, hi, r, side) > bar;
      if ((more[0] | more[1] | more[2] | more[3]) == 0) continue;
      for (int j = 0; j < 4; j++)
        if (more[j] && live++ < n) list[live - 1] = c * rows + r + j;
    }
  }
  return live;
}

// The points of the cells that the listed blocks hold, into cl.keep, which lists them until
// then: how many.
int kept(const points& q, cells& cl, int live) {
  const int gx = cl.g.gx, gy = cl.g.gy, rows = cl.rows, side = cl.side, *ry = q.ry, *first = cl.first, *row = cl.row;
  int* keep = cl.keep;
  unsigned char* held = cl.held;
  std::memset(held, 0, (size_t)gx * rows);
  for (int t = 0; t < live; t++) {
    int c = keep[t] / rows, r = keep[t] % rows, tall = std::min(r + side, gy) - r;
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
  return m;
}

// The points of block (c, r), into cl.keep: how many.
int within(const points& q, cells& cl, int c, int r) {
  const int k = cl.g.k, *ry = q.ry, *row = cl.row, e = cl.first[std::min(c + cl.side, cl.g.gx)];
  int m = 0, *keep = cl.keep;
  for (int i = cl.first[c]; i < e; i++)
    if (int v = row[ry[i] - 1]; v >= r && v <= r + k) keep[m++] = i;
  return m;
}

// The sweep of q's m points at cl.keep, into sub, from best.
int sweepkept(const points& q, workspace& ws, cells& cl, int m, points& sub, int w, int h, int best) {
  into(q, cl.keep, m, cl.pos, sub);
  return widesweep(sub, ws.wide, w, h, anyisa, best);
}

}  // namespace

bool mayprune(const points& p, int w, int h) { return p.n > 0 && promising(p, w, h, finest(p, w, h, cost::cellsper * p.n)); }

ending countblocks(points& q, workspace& ws, int w, int h, bool costs, bool regroup, int* best) {
  const int n = q.n;
  if (n == 0) return counted;
  lattice g = finest(q, w, h, costs ? cost::cellsper * n : std::max(cost::cellsper * n, 4096LL));
  // A grid too coarse to bound anything may still be fine enough for the groups, each its own.
  if (costs && g.k < cost::leastk) return crowds;
  if (costs ? !promising(q, w, h, g) : g.k < 1) return handed;
  cells cl;
  points* sub = subroom(ws);
  if (!sub || !countcells(q, ws, g, cl)) return handed;

  // The fullest block, swept exactly: its count is a real one.
  int bc = 0, br = 0, most = fullest(cl.sum, cl.st, g.gx, cl.rows, cl.side, cl.side, &bc);
  if (most <= *best) return counted;
  while (block(cl, bc, br) != most) br++;
  *best = sweepkept(q, ws, cl, within(q, cl, bc, br), *sub, w, h, *best);
  if (most <= *best) return counted;
  // Clustered points crowd the cells that they occupy: fewer than points spread evenly would.
  if (costs && crowded(q, w, h, g, std::min(1.0, filled(g, cl, n)))) return crowds;

  // The blocks of more than best, while marking their cells costs less than a pass over the
  // points: none, and best is the count. Each is counted, though the list holds n, so that more
  // than the bar hands the job on rather than losing a block.
  const int mostlives = costs ? n / cl.side : n;
  int live = lives(cl, n, *best, mostlives);
  if (live == 0) return counted;
  if (live > mostlives) return handed;
  int m = kept(q, cl, live);
  if (costs && m > n * cost::mostkept) return handed;
  into(q, cl.keep, m, cl.pos, *sub);
  // What stays may fall apart into groups that no window joins, each bounded by a grid of its
  // own from the best count known, as the cores of Gaussian clusters do.
  // The grid's room goes back first, as the groups take a room of their own, and theirs after,
  // so that the other orientation's grid is not laid beside it.
  if (costs && regroup && m > n * cost::regrouped && m >= cost::regroupleast) {
    drop(ws.room, 3);
    ending e = countgroups(*sub, ws, w, h, true, cost::regroupgaps, false, best);
    drop(ws.room, 5), q.byy = nullptr;  // where q's y order was kept there
    if (e == counted) return counted;
  }
  *best = widesweep(*sub, ws.wide, w, h, anyisa, *best);
  return counted;
}

// The groups of points that no window joins, each by its own grid, from the largest, while it
// holds more than *best: p cut where points next in x order lie more than w apart, each part
// where points next in y order lie more than h apart, and so on until a cut changes nothing.
// Handed on, with *best as it was, where no group is cut off or, by the cost rule, the largest
// holds more than its share of the points (cost::mostkept); the groups are then not worth their
// own grids. Forced (costs false), each group's grid is forced too.
ending countgroups(points& p, workspace& ws, int w, int h, bool costs, int fewest, bool keepy, int* best) {
  const int n = p.n, uniq = p.uniq, *x = p.x, *y = p.y;
  // A look first, before any room, at the gaps that no window spans: where they cover too little
  // of the span along either axis, the cuts would find one group, or groups that spill into
  // each other and cost more than the sweep of them all.
  const double share = costs ? cost::leastgaps : 0;
  if (!gapped(x, n, w, share, fewest) && !gapped(p.yy, uniq, h, share, fewest)) return handed;
  points* part;
  int *gid, *yorder, *renamed, *start, *order, *rank, *ys;
  long long* last;
  auto lay = [&](carver& c, int m) {
    part = c.take<points>(1), last = c.take<long long>(m), gid = c.take<int>(m), yorder = c.take<int>(m);
    renamed = c.take<int>(m + 1), start = c.take<int>(m + 1), order = c.take<int>(m), rank = c.take<int>(m);
    ys = c.take<int>(m);
  };
  if (!carve(ws.room, 5, n, lay)) return handed;
  part = new (part) points;
  // The y order, kept in this room where keepy: the other orientation's call lays the room alike
  // and finds it there.
  if (p.byy != yorder) ysorted(p, yorder, start);
  p.byy = keepy ? yorder : nullptr;
  // One cut of every group, through the points in the given order: a group's next point that
  // lies more than side past its last one opens a new group. Returns the groups made.
  int made = 1;
  auto cut = [&](const int* by, const int* v, long long side) {
    std::fill(last, last + made, LLONG_MIN / 2);  // so that each group's first point opens one
    int now = 0;
    for (int t = 0; t < n; t++) {
      int i = by ? by[t] : t, g = gid[i];
      if (v[i] - last[g] > side) renamed[g] = now++;
      last[g] = v[i], gid[i] = renamed[g];
    }
    return made = now;
  };
  // Cuts across each other until one after the first changes nothing, for the other would then
  // change nothing either; at most 8, as the groups hold after any cut.
  std::fill(gid, gid + n, 0);
  for (int round = 0, before = 1; round < 8; round++, before = made)
    if ((round % 2 ? cut(yorder, y, h) : cut(nullptr, x, w)) == before && round > 0) break;
  // Each group's points in x order, from start[g].
  std::fill(start, start + made + 1, 0);
  for (int i = 0; i < n; i++) start[gid[i] + 1]++;
  int largest = 0;
  for (int g = 0; g < made; g++) largest = std::max(largest, start[g + 1]), start[g + 1] += start[g];
  if (made == 1 || (costs && largest > n * cost::mostkept)) return handed;
  // Each group's points, packed in group order into last, which the cuts read no more: p is read
  // no more once the groups are counted, so that its room may be the one that their bounds take.
  for (int i = 0; i < n; i++) {
    int at = start[gid[i]]++;
    order[at] = i, last[at] = (long long)((uint64_t)(uint32_t)x[i] << 32 | (uint32_t)y[i]);
  }
  for (int g = made; g > 0; g--) start[g] = start[g - 1];
  start[0] = 0;
  // Each point's y numbered among its group's, and each group's distinct y values from
  // ys[start[g]], by one pass up the y order; renamed counts them.
  std::fill(renamed, renamed + made, 0);
  for (int t = 0; t < n; t++) {
    int i = yorder[t], g = gid[i], &u = renamed[g];
    if (u == 0 || ys[start[g] + u - 1] != y[i]) ys[start[g] + u++] = y[i];
    rank[i] = u;
  }
  const bool distinct = p.distinct;
  // The groups' numbers, the largest first, in gid, which is read no more.
  int* bysize = gid;
  for (int g = 0; g < made; g++) bysize[g] = g;
  std::sort(bysize, bysize + made, [start](int a, int b) { return start[a + 1] - start[a] > start[b + 1] - start[b]; });
  for (int t = 0; t < made; t++) {
    int g = bysize[t], m = start[g + 1] - start[g];
    if (m <= *best) break;
    const int* of = order + start[g];
    const long long* at = last + start[g];
    bool apart = true;
    for (int j = 0; j < m; j++) {
      uint64_t v = (uint64_t)at[j];
      part->x[j] = (int)(uint32_t)(v >> 32), part->y[j] = (int)(uint32_t)v, part->ry[j] = rank[of[j]];
      apart = apart && (j == 0 || at[j] != at[j - 1]);
    }
    std::copy(ys + start[g], ys + start[g] + renamed[g], part->yy);
    part->n = m, part->uniq = renamed[g], part->distinct = distinct || apart, part->byy = nullptr;
    if (countblocks(*part, ws, w, h, costs, false, best) != counted) *best = widesweep(*part, ws.wide, w, h, anyisa, *best);
  }
  return counted;
}

