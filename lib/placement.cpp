/*
 * Tries a job's rectangle both ways round through place(), keeps the better corner and turns the
 * result into text. bestplace() fills the placement that the other functions read, and covers() is
 * the one membership test behind both the recount and the listed points. The printers take the
 * number left over from p.direct, so they need the same points that bestplace() counted.
 */
#include "placement.h"

#include "tree.h"

placement bestplace(const points& j, int a, int b, tree& t) {
  placement p;
  for (int turn = 0; turn < 2; turn++) {
    int w = turn ? b : a, h = turn ? a : b;
    long long x0, y0;
    int c = place(j, t, w, h, &x0, &y0);
    // Strictly greater, so a tie stays unturned and a count of 0 leaves the defaults in place. x0
    // has 64 bits, so x0 + w may pass the int range.
    if (c > p.count) p.count = c, p.turned = turn, p.x0 = x0, p.y0 = y0, p.x1 = x0 + w, p.y1 = y0 + h;
  }
  if (p.count)
    for (int i = 0; i < j.n; i++) p.direct += covers(p, j.x[i], j.y[i]);
  return p;
}

bool covers(const placement& p, long long px, long long py) { return p.x0 <= px && px <= p.x1 && p.y0 <= py && py <= p.y1; }

std::string along(const placement& p, int a, int b) {
  std::string sa = "a = " + std::to_string(a), sb = "b = " + std::to_string(b);
  return p.turned ? sb + " along x, " + sa + " along y" : sa + " along x, " + sb + " along y";
}

std::string where(const points& j, const placement& p, int most) {
  auto pt = [](long long px, long long py) { return "(" + std::to_string(px) + ", " + std::to_string(py) + ")"; };
  std::string s = pt(p.x0, p.y0) + "-" + pt(p.x1, p.y1) + " covers";
  int listed = 0;
  for (int i = 0; i < j.n && listed < most; i++)
    if (covers(p, j.x[i], j.y[i])) s += " " + pt(j.x[i], j.y[i]), listed++;
  // With 7 points covered and most = 5, five are listed and this adds "and 2 more".
  if (p.direct > listed) s += " and " + std::to_string(p.direct - listed) + " more";
  return s;
}

std::string shown(const points& j, const placement& p, int a, int b, const char* indent) {
  std::string in = indent;
  if (p.count == 0) return in + "0\n";
  std::string s = in + std::to_string(p.count) + " " + std::to_string(p.x0) + " " + std::to_string(p.y0) + " " +
                  std::to_string(p.x1) + " " + std::to_string(p.y1) + "\n";
  s += in + along(p, a, b) + ": " + std::to_string(p.count) + " of " + std::to_string(j.n) + " points covered\n";
  int listed = 0;
  for (int i = 0; i < j.n && listed < 20; i++)
    if (covers(p, j.x[i], j.y[i]))
      s += in + "  (" + std::to_string(j.x[i]) + ", " + std::to_string(j.y[i]) + ")\n", listed++;
  if (p.direct > listed) s += in + "  and " + std::to_string(p.direct - listed) + " more\n";
  return s;
}
