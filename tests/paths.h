// Every path to an orientation's count, each forced, on the prepared job.
#pragma once

#include <algorithm>
#include <string>

#include "search.h"
#include "tree.h"
#include "wide.h"

// "" when every path that can be forced agrees with the sweep on w along x and h along y, from
// nothing known and from a count known one below and one above the sweep's, and the wide tree's
// sweep, in each of its vectors, eager and lazy and from the same counts known, with the plain
// one; else what each gave.
inline std::string disagree(points& p, workspace& ws, int w, int h) {
  static tree t;
  int swept = orientation(p, ws, w, h, 0, sweeponly).count;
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
  for (const forcing& f : forcings)
    for (int known : {0, std::max(0, swept - 1), swept + 1})
      if (int v = orientation(p, ws, w, h, known, f.force).count; v != std::max(known, swept))
        d += "known " + std::to_string(known) + ": " + f.name + " " + std::to_string(v) + ", sweep " + std::to_string(swept) + "; ";
  return d;
}
