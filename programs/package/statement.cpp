// The problem's statement in LaTeX, from the domain and the content.
#include "statement.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "title.h"

namespace {


// What a subtask's domain narrows, in math mode: "No further constraints" where nothing.
std::string constraints(const domain& in, const domain& out) {
  auto num = [](long long v) { return std::to_string(v); };
  std::vector<std::string> c;
  if (in.nmin != out.nmin || in.nmax != out.nmax) c.push_back("$" + num(in.nmin) + " \\le n \\le " + num(in.nmax) + "$");
  if (in.cmin != out.cmin || in.cmax != out.cmax) c.push_back("$" + num(in.cmin) + " \\le x, y \\le " + num(in.cmax) + "$");
  if (in.smin != out.smin || in.smax != out.smax) c.push_back("$" + num(in.smin) + " \\le a, b \\le " + num(in.smax) + "$");
  return c.empty() ? "No further constraints" : joinwords(c, ", ");
}

// The subtasks as a table of each group's points and bounds.
std::string scoring(const settings& s, const content& p) {
  bool within = false;
  for (const group& g : p.groups) within |= !g.also.empty();
  std::string t = "Your solution is tested on groups of tests, each worth some points. A group's points are won\n"
                  "by solving every test in it.";
  if (within) t += " A group's tests include those of every group whose constraints lie within its own.";
  t += "\n\n\\medskip\n\\noindent\n\\begin{tabular}{|l|l|l|}\n  \\hline\n"
       "  Group & Points & Constraints \\\\ \\hline\n";
  for (size_t k = 0; k < s.subtasks.size(); k++)
    t += "  $" + std::to_string(k + 1) + "$ & $" + std::to_string(s.subtasks[k].points) + "$ & " +
         constraints(s.subtasks[k].d, s.d) + " \\\\ \\hline\n";
  return t + "\\end{tabular}\n";
}

// A point or a number of the job as LaTeX writes it in math mode.
std::string pointtex(long long x, long long y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The first sample drawn in plain LaTeX's picture environment, which every class has: its
// points, filled where the best rectangle covers them, and that rectangle; then a sentence on
// which rectangle it is and what it covers.
std::string explained(const content& p) {
  const testjob& j = p.firstjob;
  const placement& pl = p.first;
  long long lx = pl.x0, hx = pl.x1, ly = pl.y0, hy = pl.y1;
  for (auto [x, y] : j.pts) lx = std::min(lx, (long long)x), hx = std::max(hx, (long long)x), ly = std::min(ly, (long long)y), hy = std::max(hy, (long long)y);
  auto pair = [](double x, double y) {
    char b[80];
    std::snprintf(b, sizeof b, "(%.2f,%.2f)", x, y);
    return std::string(b);
  };
  // The part drawn enlarged: the rectangle and a unit round it.
  const long long ex0 = pl.x0 - 1, ex1 = pl.x1 + 1, ey0 = pl.y0 - 1, ey1 = pl.y1 + 1;
  // One picture of the points within [fx, tx] x [fy, ty], side millimetres at the most, with
  // the rectangle's outline: discs of 1.4 mm, filled where covered. The whole marks the part
  // drawn enlarged, dashed; the enlarged one says its corners below it.
  auto picture = [&](long long fx, long long tx, long long fy, long long ty, double side, bool whole, bool marked) {
    double k = side / (double)std::max<long long>({tx - fx, ty - fy, 1});  // millimetres a unit
    auto at = [&](long long x, long long y) { return pair((double)(x - fx) * k + 2, (double)(y - fy) * k + 2); };
    std::string t = "\\begin{picture}" + pair((double)(tx - fx) * k + 4, (double)(ty - fy) * k + 4 + (whole ? 0 : 5)) +
                    (whole ? "" : "(0,-5)") + "\n";
    t += "  \\put" + at(pl.x0, pl.y0) + "{\\framebox" + pair((double)(pl.x1 - pl.x0) * k, (double)(pl.y1 - pl.y0) * k) + "{}}\n";
    if (marked)
      t += "  \\put" + at(ex0, ey0) + "{\\dashbox{0.5}" + pair((double)(ex1 - ex0) * k, (double)(ey1 - ey0) * k) + "{}}\n";
    for (auto [x, y] : j.pts)
      if (x >= fx && x <= tx && y >= fy && y <= ty)
        t += "  \\put" + at(x, y) + (covers(pl, x, y) ? "{\\circle*{1.4}}\n" : "{\\circle{1.4}}\n");
    if (!whole)
      t += "  \\put(2.00,-2.00){\\makebox(0,0)[l]{\\scriptsize $x$ from " + std::to_string(fx) + " to " + std::to_string(tx) +
           ", $y$ from " + std::to_string(fy) + " to " + std::to_string(ty) + "}}\n";
    return t + "\\end{picture}";
  };
  // Where the closest two distinct points stand less than 3 mm apart in the whole picture, the
  // rectangle and its neighbourhood, one unit round, stand enlarged beside it. A sample is small.
  long long close = LLONG_MAX;
  for (size_t a = 0; a < j.pts.size() && j.pts.size() <= 2000; a++)
    for (size_t b = a + 1; b < j.pts.size(); b++) {
      long long d = std::max(std::llabs((long long)j.pts[a].first - j.pts[b].first),
                             std::llabs((long long)j.pts[a].second - j.pts[b].second));
      if (d > 0) close = std::min(close, d);  // copies of one point stand as one
    }
  double span = (double)std::max<long long>({hx - lx, hy - ly, 1});
  bool enlarged = close != LLONG_MAX && 60 / span * (double)close < 3;
  std::string t = "\\begin{center}\n\\setlength{\\unitlength}{1mm}\n" + picture(lx, hx, ly, hy, 60, true, enlarged);
  if (enlarged) t += "\n\\qquad\n" + picture(ex0, ex1, ey0, ey1, 40, false, false);
  t += "\n\\end{center}\n\n";
  std::vector<std::string> in;
  for (auto [x, y] : j.pts)
    if (covers(pl, x, y)) in.push_back("$" + pointtex(x, y) + "$");
  std::string a = std::to_string(j.a), bb = std::to_string(j.b);
  std::string side = pl.turned ? "turned, with $b = " + bb + "$ along the $x$ axis and $a = " + a + "$ along the $y$ axis"
                               : "with $a = " + a + "$ along the $x$ axis and $b = " + bb + "$ along the $y$ axis";
  std::string listed = in.size() <= 12 ? joinwords(in, ", ")
                                       : joinwords(std::vector<std::string>(in.begin(), in.begin() + 10), ", ") + " and " +
                                             std::to_string(in.size() - 10) + " more";
  t += "In the first sample, the rectangle from $" + pointtex(pl.x0, pl.y0) + "$ to $" + pointtex(pl.x1, pl.y1) + "$, " + side +
       (pl.count == 1 ? ", covers the point " : ", covers the " + std::to_string(pl.count) + " points ") + listed +
       ", drawn filled above. No rectangle of that size covers more, so the answer is " + std::to_string(pl.count) + ".\n";
  return t;
}

}  // namespace

std::string statement(const settings& s, const content& p) {
  const domain& d = s.d;
  auto num = [](long long v) { return std::to_string(v); };
  bool sum = !d.wide && (long long)d.cmax + d.smax > INT_MAX;
  bool product = !d.wide && ((long long)d.smax + 1) * ((long long)d.smax + 1) > INT_MAX;
  std::string in = "The first line holds $n$ ($" + num(d.nmin) + " \\le n \\le " + num(d.nmax) +
                   "$), the number of points. Each of the next $n$ lines holds a point's coordinates $x$ and $y$ ($" +
                   num(d.cmin) + " \\le x, y \\le " + num(d.cmax) + "$). The last line holds $a$ and $b$ ($" +
                   num(d.smin) + " \\le a, b \\le " + num(d.smax) + "$).\n";
  if (sum) in += "For every point, $x + \\max(a, b) \\le 2147483647$ and $y + \\max(a, b) \\le 2147483647$.\n";
  if (product) in += "The side lengths keep $(a + 1)(b + 1) \\le 2147483647$.\n";
  in += d.repeats ? "A point may be listed more than once; each copy counts.\n" : "No point is listed twice.\n";
  std::string out = "Output one line with the count $c$ ($0 \\le c \\le n$): the largest number of the points that one\n"
                    "such rectangle covers.\n";
  std::string title, bad;
  titletex(s.title, &title, &bad);  // checked when the call was read
  std::string t = (title.find("\\fontfamily") != std::string::npos ? titlefonts() : "") + std::string("\\problemname{") + title + "}\n\n";
  t += "You are given $n$ points with integer coordinates and two side lengths $a$ and $b$. Find the largest\n"
       "number of the points that one closed rectangle can cover, with its sides parallel to the axes and of\n"
       "size $a$ by $b$ in either orientation: $a$ along the $x$ axis and $b$ along the $y$ axis, or the other\n"
       "way round. A point on the rectangle's border is covered.\n\n";
  std::string note = p.placed ? explained(p) : "";
  if (!s.fmt->btstatement) {
    t += "\\section*{Input}\n" + in + "\n\\section*{Output}\n" + out;
    if (!s.subtasks.empty()) t += "\n\\section*{Scoring}\n" + scoring(s, p);
    return note.empty() ? t : t + "\n\\section*{Explanation of the first sample}\n" + note;
  }
  t += "\\begin{Input}\n" + in + "\\end{Input}\n\n\\begin{Output}\n" + out + "\\end{Output}\n";
  // bt prints each sample where \nextsample stands, and the rest after the statement.
  return note.empty() ? t : t + "\n\\nextsample{}\n\n\\begin{Explanation}\n" + note + "\\end{Explanation}\n";
}
