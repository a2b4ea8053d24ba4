#include "picture.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A closed rectangle in job coordinates.
struct box {
  long long x0, y0, x1, y1;
};

bool in(const box& r, long long px, long long py) { return r.x0 <= px && px <= r.x1 && r.y0 <= py && py <= r.y1; }

// Job coordinates onto a square panel of side `side` at (left, top), y upwards, inside a
// border of `pad` so that points on the edge are seen whole. One scale serves both axes, so
// that lengths and shapes are true: the box shown is grown along its shorter axis, about its
// middle, to fill the square. Only an overview of a job more than `flat` times wider than tall,
// or taller than wide, stretches the short axis to fill the panel, by `stretch`; so does the
// close view of a rectangle that is a line, which would otherwise show some billions of units
// across it.
const int side = 440;
const double pad = 12, inner = side - 2 * pad;
const double flat = 50;
struct panel {
  box v;  // what the panel shows
  double left, top;
  double sx, sy;  // pixels per unit
  double stretch;
  double px(double x) const { return left + pad + (x - v.x0) * sx; }
  double py(double y) const { return top + pad + (v.y1 - y) * sy; }
};

panel view(const box& b, double left, double top, bool overview) {
  long long dx = b.x1 - b.x0, dy = b.y1 - b.y0, d = std::max({dx, dy, 1LL});
  if (dx > 0 && dy > 0 && d > flat * std::min(dx, dy) && (overview || std::min(dx, dy) <= 4))
    return {b, left, top, inner / dx, inner / dy, (double)d / std::min(dx, dy)};
  box v{b.x0 - (d - dx) / 2, b.y0 - (d - dy) / 2, 0, 0};
  v.x1 = v.x0 + d;
  v.y1 = v.y0 + d;
  return {v, left, top, inner / d, inner / d, 1};
}

// Appends the printf-style text to f: the picture is built whole, then written at once.
[[gnu::format(gnu_printf, 2, 3)]] void add(std::string& f, const char* form, ...) {
  va_list v, w;
  va_start(v, form);
  va_copy(w, v);
  int m = std::vsnprintf(nullptr, 0, form, v);
  va_end(v);
  size_t at = f.size();
  f.resize(at + (size_t)m + 1);
  std::vsnprintf(&f[at], (size_t)m + 1, form, w);
  va_end(w);
  f.resize(at + (size_t)m);
}

// Panel coordinates: two decimals, so that drawn lengths keep their ratios.
std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// A rectangle drawn no smaller than a few pixels, so that it is seen at any scale.
void frame(std::string& f, const panel& p, const box& r, const char* extra) {
  double x0 = p.px(r.x0), x1 = p.px(r.x1), y0 = p.py(r.y1), y1 = p.py(r.y0);
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  double w = std::max(x1 - x0, 6.0), h = std::max(y1 - y0, 6.0);
  add(f, "<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"%s/>\n", num(cx - w / 2).c_str(),
      num(cy - h / 2).c_str(), num(w).c_str(), num(h).c_str(), extra);
}

// The panel's title above it, with the stretch where there is one, the ranges it shows below
// it, and its ground.
// The close view's stretch goes on a line below it, where the legend above leaves no room.
void pane(std::string& f, const panel& p, const char* title, bool overview) {
  char stretched[64] = "";
  if (p.stretch > 1) std::snprintf(stretched, sizeof stretched, "%s stretched %.0f times", p.sx > p.sy ? "x" : "y", p.stretch);
  add(f, "<text x=\"%s\" y=\"%s\"><tspan class=\"head\">%s</tspan>%s%s", num(p.left).c_str(), num(p.top - 10).c_str(),
      title, overview && *stretched ? ", " : "", overview ? stretched : "");
  add(f, "</text>\n<text x=\"%s\" y=\"%s\">x %lld to %lld, y %lld to %lld</text>\n", num(p.left).c_str(),
      num(p.top + side + 20).c_str(), p.v.x0, p.v.x1, p.v.y0, p.v.y1);
  if (!overview && *stretched) add(f, "<text x=\"%s\" y=\"%s\">%s</text>\n", num(p.left).c_str(), num(p.top + side + 42).c_str(), stretched);
  add(f, "<rect x=\"%g\" y=\"%g\" width=\"%d\" height=\"%d\" class=\"pane\"/>\n", p.left, p.top, side, side);
}

// The overview's shading: points per cell of `cell` pixels, in steps of a factor of 4.
const int cell = 4, cells = (int)inner / cell, steps = 5;
const char* const shade[steps] = {"#9e9e9e", "#767676", "#505050", "#2c2c2c", "#0a0a0a"};
int step(int c) {
  int k = 0;
  while (k + 1 < steps && c >= 4 << (2 * k)) k++;
  return k;
}

// Each cell that holds points, shaded by how many, and a legend of the steps drawn.
void density(std::string& f, const points& j, const panel& p) {
  const int n = j.n, *x = j.x, *y = j.y;
  std::vector<int> counts((size_t)cells * cells);
  auto cnt = [&](int cx, int cy) -> int& { return counts[(size_t)cx * cells + cy]; };
  int top = -1;
  for (int i = 0; i < n; i++) {
    int cx = std::min(cells - 1, (int)((p.px(x[i]) - p.left - pad) / cell));
    int cy = std::min(cells - 1, (int)((p.py(y[i]) - p.top - pad) / cell));
    top = std::max(top, step(++cnt(cx, cy)));
  }
  double ly = p.top + side + 42;
  add(f, "<text x=\"%s\" y=\"%s\">points per cell</text>\n", num(p.left).c_str(), num(ly).c_str());
  for (int k = 0; k <= top; k++) {
    int lo = k ? 1 << (2 * k) : 1, hi = (4 << (2 * k)) - 1;
    std::string range = k + 1 < steps ? std::to_string(lo) + "-" + std::to_string(hi) : std::to_string(lo) + "+";
    double lx = p.left + 110 + 64 * k;
    add(f, "<rect x=\"%s\" y=\"%s\" width=\"9\" height=\"9\" fill=\"%s\"/><text x=\"%s\" y=\"%s\">%s</text>\n",
        num(lx).c_str(), num(ly - 9).c_str(), shade[k], num(lx + 13).c_str(), num(ly).c_str(), range.c_str());
    add(f, "<path class=\"density\" data-min=\"%d\" data-max=\"%d\" fill=\"%s\" d=\"", lo,
        k + 1 < steps ? hi : n, shade[k]);
    for (int cx = 0; cx < cells; cx++)
      for (int cy = 0; cy < cells; cy++)
        if (cnt(cx, cy) && step(cnt(cx, cy)) == k)
          add(f, "M%g %gh%dv%dh-%dz", p.left + pad + cx * cell, p.top + pad + cy * cell, cell, cell, cell);
    add(f, "\"/>\n");
  }
}

// A label of a corner at (cx, cy): the first of its places, taken around the corner in turn
// from `first` (0 below, 1 above), that stays in the panel and covers no covered point; else
// the first place. The last place lies across the rectangle: for one that is a point in a
// corner of the panel.
void corner(std::string& f, const points& j, const panel& p, const box& r, double cx, double cy, int first, long long vx,
            long long vy) {
  const int n = j.n, *x = j.x, *y = j.y;
  char text[64];
  std::snprintf(text, sizeof text, "(%lld, %lld)", vx, vy);
  double w = 7.5 * std::strlen(text);
  struct place {
    double x, y;  // the text's anchor and baseline
    bool end;     // anchored at its end
  } places[2][5] = {{{cx, cy + 18, false}, {cx, cy + 18, true}, {cx - 8, cy + 4, true}, {cx - 8, cy - 8, true}, {cx + 8, cy - 8, false}},
                    {{cx, cy - 8, true}, {cx, cy - 8, false}, {cx + 8, cy + 4, false}, {cx + 8, cy + 18, false}, {cx - 8, cy + 18, true}}};
  const place* best = &places[first][0];
  for (const place& q : places[first]) {
    double x0 = q.end ? q.x - w : q.x, x1 = x0 + w, y0 = q.y - 11, y1 = q.y + 3;
    bool free = x0 >= p.left && x1 <= p.left + side && y0 >= p.top && y1 <= p.top + side;
    for (int i = 0; i < n && free; i++)
      if (in(r, x[i], y[i])) {
        double dx = p.px(x[i]), dy = p.py(y[i]);
        free = dx < x0 - 4 || dx > x1 + 4 || dy < y0 - 4 || dy > y1 + 4;
      }
    if (free) {
      best = &q;
      break;
    }
  }
  add(f, "<text x=\"%s\" y=\"%s\" class=\"label\"%s>%s</text>\n", num(best->x).c_str(), num(best->y).c_str(),
      best->end ? " text-anchor=\"end\"" : "", text);
}

// Two panels: the whole job, shaded by how many points each cell holds, with the rectangle and
// the close view marked; and the close view, the rectangle with a margin of its own size on
// each side, where every point is drawn and the covered ones stand out.
void svg(std::string& f, const points& j, const box& r, int count, const char* sides) {
  const int n = j.n, *x = j.x, *y = j.y;
  long long mw = std::max(r.x1 - r.x0, 1LL), mh = std::max(r.y1 - r.y0, 1LL);
  // The margin stays within the coordinates that a job can hold, or the rectangle's own.
  auto lowest = [](long long v) { return std::min<long long>(v, INT_MIN); };
  auto highest = [](long long v) { return std::max<long long>(v, INT_MAX); };
  box near{std::max(r.x0 - mw, lowest(r.x0)), std::max(r.y0 - mh, lowest(r.y0)), std::min(r.x1 + mw, highest(r.x1)),
           std::min(r.y1 + mh, highest(r.y1))};
  box all = near;
  for (int i = 0; i < n; i++) {
    all.x0 = std::min<long long>(all.x0, x[i]), all.x1 = std::max<long long>(all.x1, x[i]);
    all.y0 = std::min<long long>(all.y0, y[i]), all.y1 = std::max<long long>(all.y1, y[i]);
  }
  panel whole = view(all, 20, 70, true), close = view(near, 500, 70, false);

  add(f,
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" height=\"580\" viewBox=\"0 0 960 580\">\n"
      "<title>%d of %d points in one %s rectangle</title>\n"
      "<style>text{font:13px sans-serif;fill:#222}.head{font-weight:bold}"
      ".pane{fill:#fafafa;stroke:#999}.dot{fill:none;stroke-linecap:round}"
      ".place{fill:#e4572e22;stroke:#e4572e;stroke-width:2}"
      ".label{paint-order:stroke;stroke:#fff;stroke-width:3px}</style>\n"
      "<rect width=\"960\" height=\"580\" fill=\"#fff\"/>\n"
      "<text x=\"20\" y=\"30\" class=\"head\">%d of %d points in one %s rectangle</text>\n",
      count, n, sides, count, n, sides);

  pane(f, whole, "the whole job", true);
  density(f, j, whole);
  frame(f, whole, near, " fill=\"none\" stroke=\"#1b998b\" stroke-dasharray=\"4 3\"");
  frame(f, whole, r, " class=\"place\"");

  pane(f, close, "close view", false);
  char exact[200];
  std::snprintf(exact, sizeof exact,
                " id=\"placement\" class=\"place\" data-x0=\"%lld\" data-y0=\"%lld\" data-x1=\"%lld\" "
                "data-y1=\"%lld\" data-count=\"%d\"",
                r.x0, r.y0, r.x1, r.y1, count);
  frame(f, close, r, exact);
  for (int covered = 0; covered < 2; covered++) {
    add(f, "<path class=\"dot\" stroke=\"%s\" stroke-width=\"%d\" d=\"", covered ? "#e4572e" : "#888",
        covered ? 7 : 5);
    for (int i = 0; i < n; i++)
      if (in(close.v, x[i], y[i]) && in(r, x[i], y[i]) == (bool)covered)
        add(f, "M%s %sh0", num(close.px(x[i])).c_str(), num(close.py(y[i])).c_str());
    add(f, "\"/>\n");
  }
  corner(f, j, close, r, close.px(r.x0), close.py(r.y0), 0, r.x0, r.y0);
  if (r.x1 != r.x0 || r.y1 != r.y0) corner(f, j, close, r, close.px(r.x1), close.py(r.y1), 1, r.x1, r.y1);  // a point, once
  add(f,
      "<path class=\"dot\" stroke=\"#e4572e\" stroke-width=\"7\" d=\"M770 56h0\"/>"
      "<text x=\"780\" y=\"60\">covered</text>\n"
      "<path class=\"dot\" stroke=\"#888\" stroke-width=\"5\" d=\"M850 56h0\"/>"
      "<text x=\"860\" y=\"60\">not covered</text>\n"
      "</svg>\n");
}

// A job without points: its title says so, with the sides where known; nothing to place, shade
// or name.
void nothing(std::string& f, const std::string& sides) {
  std::string title = sides.empty() ? "no points to cover" : "no points for one " + sides + " rectangle to cover";
  add(f,
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"480\" height=\"60\" viewBox=\"0 0 480 60\" data-count=\"0\">\n"
      "<title>%s</title>\n"
      "<style>text{font:13px sans-serif;fill:#222}.head{font-weight:bold}</style>\n"
      "<rect width=\"480\" height=\"60\" fill=\"#fff\"/>\n"
      "<text x=\"20\" y=\"30\" class=\"head\">%s</text>\n"
      "</svg>\n",
      title.c_str(), title.c_str());
}

}  // namespace

std::string picture(const points& j, const placement& p, int a, int b) {
  box r{p.x0, p.y0, p.x1, p.y1};
  std::string sides = std::to_string(p.turned ? b : a) + "-by-" + std::to_string(p.turned ? a : b), f;
  if (j.n == 0)
    nothing(f, a < 0 || b < 0 ? "" : sides);
  else
    svg(f, j, r, p.count, sides.c_str());
  return f;
}

bool emptysides(const char* path, int* a, int* b) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char text[256];
  size_t m = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  text[m] = 0;
  long long n, sa, sb;
  if (std::sscanf(text, "%lld %lld %lld", &n, &sa, &sb) != 3 || n != 0) return false;
  if (sa < 0 || sb < 0 || sa > INT_MAX || sb > INT_MAX) return false;
  *a = (int)sa, *b = (int)sb;
  return true;
}
