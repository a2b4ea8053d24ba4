#include "statement.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string latex(const std::string& text) {
  std::string t;
  for (char ch : text) {
    if (std::strchr("#$%&_{}", ch))
      t += std::string("\\") + ch;
    else if (ch == '\\')
      t += "\\textbackslash{}";
    else if (ch == '~')
      t += "\\textasciitilde{}";
    else if (ch == '^')
      t += "\\textasciicircum{}";
    else
      t += ch;
  }
  return t;
}

namespace {

// The letters beyond T1 that the statement sets from fonts that the clients' Debian TeX holds
// as Type 1 (wncyr, Cyrillic, and cbfonts, Greek), declared in the text itself, as neither
// client lets a problem add to the preamble: each code point with its slot in the font.
const std::pair<unsigned, int> cyrillic[] = {
    {0x401, 19},  {0x402, 6},   {0x404, 5},   {0x405, 22},  {0x406, 4},   {0x408, 74},  {0x409, 1},   {0x40A, 0},
    {0x40B, 7},   {0x40F, 2},   {0x410, 65},  {0x411, 66},  {0x412, 86},  {0x413, 71},  {0x414, 68},  {0x415, 69},
    {0x416, 17},  {0x417, 90},  {0x418, 73},  {0x419, 18},  {0x41A, 75},  {0x41B, 76},  {0x41C, 77},  {0x41D, 78},
    {0x41E, 79},  {0x41F, 80},  {0x420, 82},  {0x421, 83},  {0x422, 84},  {0x423, 85},  {0x424, 70},  {0x425, 72},
    {0x426, 67},  {0x427, 81},  {0x428, 88},  {0x429, 87},  {0x42A, 95},  {0x42B, 89},  {0x42C, 94},  {0x42D, 3},
    {0x42E, 16},  {0x42F, 23},  {0x430, 97},  {0x431, 98},  {0x432, 118}, {0x433, 103}, {0x434, 100}, {0x435, 101},
    {0x436, 25},  {0x437, 122}, {0x438, 105}, {0x439, 26},  {0x43A, 107}, {0x43B, 108}, {0x43C, 109}, {0x43D, 110},
    {0x43E, 111}, {0x43F, 112}, {0x440, 114}, {0x441, 115}, {0x442, 116}, {0x443, 117}, {0x444, 102}, {0x445, 104},
    {0x446, 99},  {0x447, 113}, {0x448, 120}, {0x449, 119}, {0x44A, 127}, {0x44B, 121}, {0x44C, 126}, {0x44D, 11},
    {0x44E, 24},  {0x44F, 31},  {0x451, 27},  {0x452, 14},  {0x454, 13},  {0x455, 30},  {0x456, 12},  {0x458, 106},
    {0x459, 9},   {0x45A, 8},   {0x45B, 15},  {0x45F, 10},
};
const std::pair<unsigned, int> greek[] = {
    {0x391, 65},  {0x392, 66},  {0x393, 71},  {0x394, 68},  {0x395, 69},  {0x396, 90},  {0x397, 72},  {0x398, 74},
    {0x399, 73},  {0x39A, 75},  {0x39B, 76},  {0x39C, 77},  {0x39D, 78},  {0x39E, 88},  {0x39F, 79},  {0x3A0, 80},
    {0x3A1, 82},  {0x3A3, 83},  {0x3A4, 84},  {0x3A5, 85},  {0x3A6, 70},  {0x3A7, 81},  {0x3A8, 89},  {0x3A9, 87},
    {0x3B1, 97},  {0x3B2, 98},  {0x3B3, 103}, {0x3B4, 100}, {0x3B5, 101}, {0x3B6, 122}, {0x3B7, 104}, {0x3B8, 106},
    {0x3B9, 105}, {0x3BA, 107}, {0x3BB, 108}, {0x3BC, 109}, {0x3BD, 110}, {0x3BE, 120}, {0x3BF, 111}, {0x3C0, 112},
    {0x3C1, 114}, {0x3C2, 99},  {0x3C3, 115}, {0x3C4, 116}, {0x3C5, 117}, {0x3C6, 102}, {0x3C7, 113}, {0x3C8, 121},
    {0x3C9, 119},
};
// Greek's small vowels with a tonos: the font's ligature of the accent, slot 39, and the vowel.
const std::pair<unsigned, unsigned> tonos[] = {{0x3AC, 0x3B1}, {0x3AD, 0x3B5}, {0x3AE, 0x3B7}, {0x3AF, 0x3B9},
                                               {0x3CC, 0x3BF}, {0x3CD, 0x3C5}, {0x3CE, 0x3C9}};
// What T1 and inputenc's utf8 set as they stand, beyond ASCII.
const std::pair<unsigned, unsigned> latin[] = {
    {0xA0, 0xA1},     {0xA3, 0xA3},     {0xAB, 0xAB},     {0xAD, 0xAD},     {0xBB, 0xBB},     {0xBF, 0xD6},
    {0xD8, 0xF6},     {0xF8, 0x125},    {0x128, 0x137},   {0x139, 0x13E},   {0x141, 0x148},   {0x14A, 0x165},
    {0x168, 0x17E},   {0x1C4, 0x1D4},   {0x1E2, 0x1E3},   {0x1E6, 0x1EB},   {0x1F0, 0x1F0},   {0x1F4, 0x1F5},
    {0x218, 0x21B},   {0x232, 0x233},   {0x2010, 0x2015}, {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2039, 0x203A},
};
const char fontsetup[] =
    "\\DeclareFontFamily{U}{tolvaricyr}{}\\DeclareFontShape{U}{tolvaricyr}{m}{n}{<-> wncyr10}{}%\n"
    "\\DeclareFontShape{U}{tolvaricyr}{bx}{n}{<-> wncyb10}{}\\DeclareFontShape{U}{tolvaricyr}{b}{n}{<-> wncyb10}{}%\n"
    "\\DeclareFontFamily{U}{tolvarigrk}{}\\DeclareFontShape{U}{tolvarigrk}{m}{n}{<-> grmn1000}{}%\n"
    "\\DeclareFontShape{U}{tolvarigrk}{bx}{n}{<-> grxn1000}{}\\DeclareFontShape{U}{tolvarigrk}{b}{n}{<-> grxn1000}{}%\n";

// The slot of cp in one of the tables, or -1.
int slotof(const std::pair<unsigned, int>* t, size_t n, unsigned cp) {
  for (size_t i = 0; i < n; i++)
    if (t[i].first == cp) return t[i].second;
  return -1;
}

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

bool titletex(const std::string& title, std::string* tex, std::string* bad) {
  tex->clear();
  std::string run;  // the font of the letters being set: "" none, else its family
  auto to = [&](const std::string& family) {
    if (family == run) return;
    if (!run.empty()) *tex += "}";
    if (!family.empty()) *tex += "{\\fontencoding{U}\\fontfamily{" + family + "}\\selectfont ";
    run = family;
  };
  for (size_t i = 0; i < title.size();) {
    unsigned char b = title[i];
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    unsigned cp = len == 1 ? b : b & (0x3F >> (len - 1));
    for (int k = 1; k < len; k++) cp = cp << 6 | (title[i + k] & 0x3F);
    std::string ch = title.substr(i, len);
    i += len;
    int cy = slotof(cyrillic, std::size(cyrillic), cp), gr = slotof(greek, std::size(greek), cp);
    for (auto [accented, vowel] : tonos)
      if (cp == accented) gr = 1000 + slotof(greek, std::size(greek), vowel);
    if (cy >= 0) {
      to("tolvaricyr"), *tex += "\\char" + std::to_string(cy) + " ";
    } else if (gr >= 0) {
      to("tolvarigrk"), *tex += (gr >= 1000 ? "\\char39 \\char" + std::to_string(gr - 1000) : "\\char" + std::to_string(gr)) + " ";
    } else if (cp == ' ' || cp == '\t') {
      *tex += run.empty() ? " " : "\\ ";  // within a run a space would only end the last number
    } else {
      bool set = cp < 0x80;
      for (auto [lo, hi] : latin) set |= cp >= lo && cp <= hi;
      if (!set) {
        char u[16];
        std::snprintf(u, sizeof u, "U+%04X", cp);
        return *bad = "'" + ch + "' (" + u + ")", false;
      }
      to(""), *tex += cp < 0x80 ? latex(ch) : ch;
    }
  }
  to("");
  return true;
}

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
  std::string t = (title.find("\\fontfamily") != std::string::npos ? fontsetup : "") + std::string("\\problemname{") + title + "}\n\n";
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
