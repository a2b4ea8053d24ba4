// The search's paths, as the ladder (search.cpp) runs them: each counts one orientation, or, at
// a stage where its cost rule says that a path lower on the ladder costs less, hands it on.
#pragma once

#include "points.h"
#include "workspace.h"

// How a runner ends: with the orientation's count in *best; or handing it on, with *best a real
// count no lower than it was (also where memory runs out); or, for the cells' bounds, because
// the points crowd the few cells that they occupy, which the groups may serve.
enum ending { counted, handed, crowds };

// The bands in slab pairs (bands.cpp); forced (costs false), they hand on only for want of
// memory. Keeps p.byy, the y order, in room 0 for the other
// orientation.
ending countbands(points& p, workspace& ws, int w, int h, bool costs, int* best);

// The cells' bounds over one grid of q (bounds.cpp). Forced, they take any grid that fits and
// sweep whatever stays; where none fits, they hand on. With regroup, the points that they keep
// are counted by groups where they fall into groups that pay.
ending countblocks(points& q, workspace& ws, int w, int h, bool costs, bool regroup, int* best);

// The groups of points that no window joins, each by a grid of its own (bounds.cpp): handed
// where no group is cut off or, costed, where the gaps that no window spans, fewer than `fewest`,
// cover too little of a span or the largest group holds too many of the points. It reads p no
// more once it counts its first group, so that p may lie in the bounds' room. With keepy, it
// keeps p's y order in its room as p.byy, for the other orientation's call.
ending countgroups(points& p, workspace& ws, int w, int h, bool costs, int fewest, bool keepy, int* best);

// The least and largest x and y of a job's points.
struct span {
  long long x0, x1, y0, y1;
};
span spanof(const points& p);  // p.n > 0

// Whether cells first may pay for w along x, by its rules before any cell is counted, judged
// on a sample of p's points, whose own span stands for the job's: so that a job that it hands on
// pays for no more than the sample.
bool cellsfirstpays(const points& p, workspace& ws, int w, int h);

// Cells first (cells.cpp): from p's points in any order, over the span s that they fill, the
// window a by b, then, where turns is 2, b by a; how many of those it counted, into *best, before
// one handed on. Forced (costs false), it hands on only where no grid fits; costed, where
// cellsfirstpays() has let the job in, also where points spread evenly would fill its blocks too
// far past the best window, or the rings of the blocks that can beat the first exact count hold
// too many points.
int countcells(const points& p, workspace& ws, int a, int b, int turns, const span& s, bool costs, int* best);

// Whether the cells' bounds may prune w along x, by their cost rule before any point is counted.
bool mayprune(const points& p, int w, int h);
