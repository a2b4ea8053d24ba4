// Which path counts a job, and why: the job as read, both orientations, then each orientation's
// ladder of paths in priority order, each taken where its rule says that it costs less than the
// rungs below it. costs.h holds every constant of the rules; each runner asks its rule at the
// stage where its data is, and hands the orientation on down the ladder when the rule says so.
//
//  0. Cells first (cells.cpp), on the points as read, before the sort, orientation by
//     orientation until one hands on, on one grid of square cells where the sides are alike and
//     windows sparse: where a grid of about 4 cells a point fits, points spread evenly would not
//     fill the blocks too far past the best window, a sample of the points fills about the cells
//     that spread points would (clustered ones go to the groups, but for clumps that fit in a
//     window, as tight boxes' do), and the rings of the blocks that can beat the first exact
//     count hold at most 16 times the job's points. The sort and the rungs below then take what
//     is left, from the best count found.
//  1. The bands in slab pairs (bands.cpp), where stage 1, from the slabs alone, finds the least
//     that the bands can cost, every band read whole, below the sweep at the plain tree's price;
//     and stage 2 finds the members of the bands that can still raise the best read whole for
//     less than the sweep and, where the cells' bounds may prune, for less than those.
//  2. The cells' bounds over one grid (bounds.cpp), where the finest grid of about 4 cells a
//     point gives a window's side at least 3 cells, the points spread evenly would not fill every
//     block past the best window, and the blocks that could beat the fullest block's count hold
//     at most half of the points.
//  3. The groups of points that no window joins, each by a grid of its own (bounds.cpp), where
//     rung 2 found the points crowding the few cells that they occupy or its grid too coarse,
//     the gaps wider than a window's side cover a quarter of a span, and the groups cut leave
//     none of more than half of the points. Rung 2 also counts the points that it keeps by
//     groups, where those are many and fall apart into several.
//  4. The sweep of every point on the wide tree (wide.cpp), where no rung above paid.
//
// Before any of them: both sides 0 are settled by the most copies of one point, without the
// sort where no point repeats (a hash of the points as read finds that), and where the sides
// are equal the turned window is the same one, which is not searched again.
#include <algorithm>
#include <cstdint>

#include "job.h"
#include "runners.h"
#include "search.h"
#include "wide.h"
#include "workspace.h"

namespace {

// The most copies of one point, which is a window's count where both sides are 0: runs of one
// point in the sorted order.
int copies(const points& p) {
  if (p.n == 0 || p.distinct) return p.n > 0;
  int most = 1;
  for (int i = 1, run = 1; i < p.n; i++) most = std::max(most, run = p.x[i] == p.x[i - 1] && p.y[i] == p.y[i - 1] ? run + 1 : 1);
  return most;
}

// Rung 4, from a real count: the bands' rooms go back first, so that the tree takes pages that
// the kernel has at hand.
found swept(points& p, workspace& ws, int w, int h, int best) {
  drop(ws.room, 0), p.byy = nullptr;
  return {widesweep(p, ws.wide, w, h, anyisa, best), route::sweep};
}

// One path alone, as the tests and the bench's reference build force it: each hands on only to
// the sweep. Forced, the bounds cut the groups first wherever there are two, and take any grid.
found forced(points& p, workspace& ws, int w, int h, int best, path force) {
  switch (force) {
    case bandsonly:
      if (countbands(p, ws, w, h, false, &best) == counted) return {best, route::bands};
      break;
    case cellsonly:
      if (countcells(p, ws, w, h, 1, spanof(p), false, &best) == 1) return {best, route::cells};
      break;
    case boundsonly:
      drop(ws.room, 0), p.byy = nullptr;
      if (countgroups(p, ws, w, h, false, 1, false, &best) == counted) return {best, route::groups};
      if (countblocks(p, ws, w, h, false, false, &best) == counted) return {best, route::bounds};
      break;
    default: break;
  }
  return swept(p, ws, w, h, best);
}

// Whether points 0 to m - 1 as read repeat none, by a hash of them into 2^bits slots; a repeat
// ends it at once. No slot holds the point (0, 0): a flag does.
bool nonerepeat(const points& p, int m, uint64_t* slot, int bits) {
  const uint64_t mask = (1ull << bits) - 1, none = 0;
  std::fill(slot, slot + mask + 1, none);
  bool origin = false;
  for (int i = 0; i < m; i++) {
    uint64_t key = (uint64_t)(uint32_t)p.x[i] << 32 | (uint32_t)p.y[i];
    if (key == none) {
      if (origin) return false;
      origin = true;
      continue;
    }
    uint64_t at = key * 0x9E3779B97F4A7C15ull >> (64 - bits);
    for (; slot[at] != none; at = (at + 1) & mask)
      if (slot[at] == key) return false;
    slot[at] = key;
  }
  return true;
}

// Whether the points as read repeat none, hashed in room 0, where prepare's sort would go, at
// most half full; the first 512 first in a small table, so that a job of repeats mostly finds
// one before the whole table is cleared. False also where the room cannot be had: the sort then
// says.
bool nonerepeats(const points& p, workspace& ws) {
  int bits = 10;
  while ((1 << bits) < 2 * p.n) bits++;
  auto* slot = reinterpret_cast<uint64_t*>(roomfor(ws.room, 0, (size_t)2 << bits));
  return slot && nonerepeat(p, std::min(p.n, 1 << 9), slot, 10) && (p.n <= 1 << 9 || nonerepeat(p, p.n, slot, bits));
}

}  // namespace

bool jobcount(points& p, workspace& ws, int a, int b, int* res) {
  if (p.n == 0) return *res = 0, true;
  if (a == 0 && b == 0) {
    if (nonerepeats(p, ws)) return *res = 1, true;  // a window is one point
    if (!prepare(p, ws)) return false;
    int straight, turned;
    orientations(p, ws, a, b, &straight, &turned);
    return *res = straight, true;
  }
  // Cells first, from the points as read, in each orientation until one hands on; the sort and
  // the ladder then take what is left, from the best count found.
  int best = 0, t = 0;
  const int turns = a == b ? 1 : 2;  // turned, the window of equal sides is the same one
#ifndef TOLVARIC_SWEEP_ONLY          // the bench's reference build sweeps
  if (cellsfirstpays(p, ws, a, b)) {
    t = countcells(p, ws, a, b, turns, spanof(p), true, &best);
    if (t == turns) return *res = best, true;
  }
#endif
  if (!prepare(p, ws)) return false;
  found one = orientation(p, ws, t ? b : a, t ? a : b, best);
  if (t + 1 < turns) one = orientation(p, ws, b, a, one.count, costed, &one);
  return *res = one.count, true;
}

found orientation(points& p, workspace& ws, int w, int h, int known, path force, const found* first) {
#ifdef TOLVARIC_SWEEP_ONLY
  if (force == costed) force = sweeponly;  // the bench's reference build
#endif
  int best = known;
  if (p.n == 0) return {best, route::sweep};
  if (force != costed) return forced(p, ws, w, h, best, force);
  // The other orientation's window has the same area: where it was left to the sweep, so is
  // this one; where the bands handed it on, they are not tried; and where it was counted by
  // groups, the groups come first.
  route from = first ? first->by : route::bands;
  if (from == route::sweep) return swept(p, ws, w, h, best);
  if (from == route::bands) {
    if (countbands(p, ws, w, h, true, &best) == counted) return {best, route::bands};
    // The bands' rooms, read no more: the other orientation tries them only where they counted.
    drop(ws.room, 0), drop(ws.room, 1), drop(ws.room, 2), p.byy = nullptr;
  }
  // Where the other orientation counted by groups, the points crowd as they did there.
  ending e = from == route::groups ? crowds : countblocks(p, ws, w, h, true, true, &best);
  if (e == counted) return {best, route::bounds};
  if (e == crowds && countgroups(p, ws, w, h, true, 1, true, &best) == counted) return {best, route::groups};
  if (from == route::groups && countblocks(p, ws, w, h, true, true, &best) == counted) return {best, route::bounds};
  return swept(p, ws, w, h, best);
}

void orientations(points& p, workspace& ws, int a, int b, int* straight, int* turned) {
  if (a == 0 && b == 0) {  // settled without a search
    *straight = *turned = copies(p);
    return;
  }
  found one = orientation(p, ws, a, b, 0);
  *straight = one.count;
  if (a == b) {  // turned, the window is the same one
    *turned = *straight;
    return;
  }
  *turned = orientation(p, ws, b, a, *straight, costed, &one).count;
}
