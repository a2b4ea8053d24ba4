// The best placement of a prepared job, as the tools report it: the larger
// orientation's count, and one closed rectangle that reaches it, counted again point by point.
#pragma once

#include <string>

#include "points.h"

struct tree;

struct placement {
  int count = 0;        // the solver's count; 0 for a job without points
  bool turned = false;  // b along x: only the turned rectangle reaches the count
  long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the rectangle's corners, in 64 bits
  int direct = 0;       // the points in the rectangle, counted one by one
};

// `t` is the caller's scratch (2.5 MB): one for each thread that places.
placement bestplace(const points& j, int a, int b, tree& t);

bool covers(const placement& p, long long px, long long py);

// "a = 2 along x, b = 4 along y", or turned "b = 4 along x, a = 2 along y".
std::string along(const placement& p, int a, int b);

// "(10, 20)-(12, 24) covers (10, 20) (10, 23) ... and 2 more": at most `most` of the points.
std::string where(const points& j, const placement& p, int most);

// The placement as tolvaric-show prints it: "COUNT X0 Y0 X1 Y1", the sides and the count, then
// up to 20 covered points, each line after `indent`; "0" alone for a job without points.
std::string shown(const points& j, const placement& p, int a, int b, const char* indent = "");
