// One orientation's count by whichever path costs less: the bands in slab pairs, or the sweep.
#pragma once

#include "points.h"
#include "workspace.h"

// How search finds a count: as its cost model chooses, or forced (for the tests and the
// bench's reference build).
enum path { costed, bandsonly, sweeponly, boundsonly };

// The larger of known and sweep(w, h), from bands in slab pairs where a cost model says that
// they cost less: a band of known points or fewer is never read. *fell says that the sweep
// was taken. Needs p prepared; keeps p.byy, the y order, in ws for the other orientation.
int search(points& p, workspace& ws, int w, int h, int known, bool* fell, path force = costed, bool* pruned = nullptr);

// The larger of known and sweep(w, h), by the sweep: over the points that the cells' bounds
// leave where a cost rule says that this pays (always with boundsonly), else over every point
// (always with sweeponly). Needs p prepared. *pruned, where given, says that the bounds spared
// the sweep of every point.
int bounded(points& p, workspace& ws, int w, int h, int known, path force = costed, bool* pruned = nullptr);

// Whether the cells' bounds may prune w along x, by their cost rule before any point is counted.
bool mayprune(const points& p, int w, int h);
