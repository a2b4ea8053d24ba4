// Every constant of the rules that choose a search's path (search.cpp) and the lazy sweep's
// batches (wide.cpp): prices in instructions, fitted on callgrind's counts of the bench's jobs
// (bench/bench-table.cpp) unless a line says otherwise, and the bars that those prices set.
#pragma once

namespace cost {

// The sweep: a level of the wide tree's climb, which its updates take about as many times as
// the plain tree has levels; in vectors of 8 lanes (AVX2), of 4 (SSE2), and the plain tree's.
const double perlevel8 = 17, perlevel4 = 24, perlevelplain = 46;

// The bands: a band's member marked and read back, and a point's share of what follows their
// stage 1 (the y order, the pairs' lists and the pass over their bands).
const double permember = 47, perpoint = 80;
// Stage 1's bar, per level and point: the plain tree's price, where it was fitted, as stage 1
// counts every band read whole and pruning mostly reads few.
const double firstlevel = 46;
// How much longer an instruction of the bands takes than one of the sweep, where the two cost
// about the same: fitted on the wall of the bench's mid-density jobs, whose bands read scattered
// points that miss the caches.
const double slower = 1.4;
// What the cells' bounds cost a point where they prune (the grid and its sums, the fullest
// block's sweep and the sweep of what is left): 135 to 175 an orientation, set above that, as
// the bounds fall back to the whole sweep where they do not prune.
const double prunedprice = 200;

// The cells' bounds: cells in the grid for each point; the least k (cells a window's side) that
// pays; the share of the points left past which sweeping them all costs less; and the excess of
// a block's mean count over a window's, in standard deviations of a window's, past which blocks
// bound nothing (fitted on the uniform jobs from 16 to 4,096 points a window).
const long long cellsper = 4;
const int leastk = 3;
const double mostkept = 0.5, excessbar = 2.2;
// The groups: the share of a span that gaps wider than a window's side must cover, along one
// axis at least, for the groups to pay: the bench's clustered and tight jobs leave 0.52 to 0.92
// of theirs in such gaps, its Gaussian ones 0.04 to 0.07, whose groups cost more than the sweep.
const double leastgaps = 0.25;
// The share of the points that the bounds keep past which they are counted by groups where they
// fall apart into many, with at least `regroupgaps` gaps along one axis: the bench's Gaussian
// jobs keep 0.2 to 0.4 in 30 to 50 groups, its uniform ones below 0.05, and its dense one at
// 16384 points 0.28 in two.
const double regrouped = 0.125;
const int regroupgaps = 4;
const int regroupleast = 8192;  // fewer are swept for less than the groups' look costs

// Cells first: the points of the rings of the blocks that can beat the first exact count, for
// each point, past which the sweep costs less (the bench's dense jobs read 3 to 6).
const double cellswork = 16;
// Cells first: cells in the grid for each point, and the share of the cells that points spread
// evenly would fill below which the points crowd, as clustered ones do; the most cells a
// window's side, where a block's ring holds about 3 / 256 of it.
const double cellsfirstper = 4, cellsfilled = 0.95, cellsexcess = 1.5;
const int cellssample = 4096;  // the points whose cells that share is judged by
const int cellsfinest = 256;
// Cells first: one in four of the sample's points, to each block of k by k cells that they
// occupy, about a window's size, from which their clumps fit in windows (the bench's tight boxes
// 16, its clustered points 5 and its Gaussian ones 1.6).
const double clumpsper = 8;
// Cells first: the points of the fullest block's ring past which each block's bound by eighths
// of its cell, which sorts none, comes before its exact count; and the runs read across the
// columns between the blocks' first and last, for each point, past which the points are copied
// into rows' order, so that those runs are one a row.
const double eighthsfrom = 16, copyruns = 1;
// Cells first: the sides are alike, so that one grid of square cells serves both orientations,
// where the longer is at most `alike` times the shorter and the first orientation's own grid
// has at most `alikek` cells a window's side (sparse windows).
const double alike = 4;
const int alikek = 32;

// The lazy sweep: an event that moves the leaves' lanes, in 8 lanes and in 4; a leaf's best
// taken; a node rebuilt on each level; and an eager event, in 8 lanes and in 4.
const double pershift8 = 40, pershift4 = 70, perleaf = 20, pernode1 = 90, pernode2 = 150;
const double perevent8 = 190, perevent4 = 260;
// A batch that costs more than `margin` of its events' eager price (the prices miss what a
// scattered batch costs in loads) sends the next windows to the eager events, for a spell of
// `firstspell` windows that doubles, up to `longest`, while batches keep losing: fitted on the
// wall of the dense and tight jobs.
const double margin = 0.4;
const int firstspell = 16, longest = 4096;

}  // namespace cost

// e^-x for x >= 0, as (1 - x / 2^20)^(2^20), within 2 * 10^-7 of it: the solver calls no function
// of the math library, which would be loaded at every start, for a rule's estimate.
inline double expneg(double x) {
  if (x >= 1 << 20) return 0;
  double e = 1 - x / (1 << 20);
  for (int k = 0; k < 20; k++) e *= e;
  return e;
}

// The cells that n points spread evenly over `cells` cells occupy, about.
inline double evenfill(double n, double cells) { return cells * (1 - expneg(n / cells)); }
