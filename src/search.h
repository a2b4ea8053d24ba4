// One orientation's count, by the path that the ladder of cost rules in search.cpp chooses, or
// by one path forced, for the tests and the bench's reference build.
#pragma once

#include "points.h"
#include "workspace.h"

// How a count was found: by cells first, from the points as read; by the bands in slab pairs, by
// the cells' bounds over one grid, by the groups of points that no window joins, each with a
// grid of its own, or by the sweep of every point.
enum class route { cells, bands, bounds, groups, sweep };

struct found {
  int count;
  route by;
};

// The ladder's choice, or one path forced.
enum path { costed, bandsonly, sweeponly, boundsonly, cellsonly };

// Every path that can be forced, by name: the tests hold each to the sweep.
struct forcing {
  path force;
  const char* name;
};
const forcing forcings[] = {{cellsonly, "cells"}, {bandsonly, "bands"}, {boundsonly, "bounds"}, {sweeponly, "sweep"}};

// The larger of known and sweep(p, w, h) of tree.h, with the path that found it. `first`, where
// given, is what the other orientation found: its window has the same area, so the ladder starts
// where that one ended. Needs p prepared; may keep p.byy, the y order, for the other orientation.
found orientation(points& p, workspace& ws, int w, int h, int known, path force = costed, const found* first = nullptr);
