// One orientation's count by whichever path costs less: the bands in slab pairs, or the sweep.
#pragma once

#include "points.h"

// How search finds a count: as its cost model chooses, or forced (for the tests and the
// bench's reference build).
enum path { costed, bandsonly, sweeponly };

// The larger of known and sweep(w, h), from bands in slab pairs where a cost model says that
// they cost less: a band of known points or fewer is never read. *fell says that the sweep
// was taken. Needs p prepared; keeps p.byy, the y order, for the other orientation.
int search(points& p, int w, int h, int known, bool* fell, path force = costed);
