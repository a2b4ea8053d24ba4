// The job's points: read into n, x and y in the file's order, then prepared by prepare()
// (job.h) into the sorted form that every search reads. One owner fills it; the rest take it by
// reference, and only the search's cache of the y order changes after prepare.
#pragma once

const int maxn = 102400;  // capacity of the point arrays

struct points {
  int n = 0;                 // point count
  int x[maxn], y[maxn];      // the points, sorted by x, then by y
  int yy[maxn], uniq = 0;    // the distinct y values, ascending
  int ry[maxn];              // ry[i] = ypos(y[i]): point i's own tree position
  bool distinct = true;      // no point repeats, so a window holds at most (w+1)(h+1)
  int* byy = nullptr;        // the points' places in y order, ties in x order, kept by the
                             // search for the other orientation: null from prepare on, until a
                             // search needs it
};

// The places of p's points in y order, ties in x order, into byy: a counting sort by their y
// values' numbers, with p.uniq ints of scratch at counts.
inline void ysorted(const points& p, int* byy, int* counts) {
  for (int r = 0; r < p.uniq; r++) counts[r] = 0;
  for (int i = 0; i < p.n; i++) counts[p.ry[i] - 1]++;
  for (int r = 0, sum = 0; r < p.uniq; r++) {
    int v = counts[r];
    counts[r] = sum;
    sum += v;
  }
  for (int i = 0; i < p.n; i++) byy[counts[p.ry[i] - 1]++] = i;
}
