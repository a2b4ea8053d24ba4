// The two ways to an orientation's count, each forced, on the prepared job.
#pragma once

#include <algorithm>
#include <string>

#include "search.h"
#include "tree.h"
#include "wide.h"

// "" when the bands, the cells' bounds and the sweep agree on w along x and h along y, from
// nothing known and from a count known one below and one above the sweep's, and the wide tree's
// sweep, in each of its vectors, eager and lazy and from the same counts known, with the plain
// one; else what each gave.
inline std::string disagree(points& p, workspace& ws, int w, int h) {
  static tree t;
  bool fell;
  int swept = search(p, ws, w, h, 0, &fell, sweeponly);
  std::string d;
  int plain = sweep(p, t, w, h);
  if (plain != swept)
    d += "the wide tree's sweep " + std::to_string(swept) + ", the plain one's " + std::to_string(plain) + "; ";
#ifdef TOLVARIC_WIDE
  for (isa use : {sse2isa, avx2isa})
    if (use == sse2isa || wideavx2())
      for (bool lazy : {false, true})
        for (int known : {0, std::max(0, plain - 1), plain + 1})
          if (int v = widesweep(p, ws.wide, w, h, use, known, lazy); v != std::max(known, plain))
            d += std::string(use == sse2isa ? "SSE2" : "AVX2") + (lazy ? " lazy" : " eager") + " sweep from " +
                 std::to_string(known) + " " + std::to_string(v) + ", the plain one's " + std::to_string(plain) + "; ";
#endif
  for (int known : {0, std::max(0, swept - 1), swept + 1})
    if (int bands = search(p, ws, w, h, known, &fell, bandsonly); bands != std::max(known, swept))
      d += "known " + std::to_string(known) + ": bands " + std::to_string(bands) + ", sweep " + std::to_string(swept) + "; ";
  for (int known : {0, std::max(0, swept - 1), swept + 1})
    if (int bounds = bounded(p, ws, w, h, known, boundsonly); bounds != std::max(known, swept))
      d += "known " + std::to_string(known) + ": bounds " + std::to_string(bounds) + ", sweep " + std::to_string(swept) + "; ";
  return d;
}
