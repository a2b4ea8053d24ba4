// Token rules: a number is an optional sign and one or more decimal digits after white space;
// it ends at the first non-digit, where the next number starts.
#include "job.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "coverage.h"

namespace {

enum { got, end, text, range };

bool blank(char c) { return c == ' ' || (unsigned char)(c - '\t') < 5; }
bool digit(char c) { return (unsigned char)(c - '0') < 10; }

// Reads one number at *p, moving *p past it; on end or text *p stays at the offending byte.
int num(const char** p, const char* e, int* v) {
  const char* q = *p;
  while (q < e && blank(*q)) q++;
  *p = q;
  if (q == e) return end;
  bool neg = *q == '-';
  if (*q == '+' || *q == '-') q++;
  if (q == e || !digit(*q)) return text;
  while (q < e && *q == '0') q++;
  const char* s = q;  // the significant digits; past ten of them, m may wrap but is not used
  uint64_t m = 0;
  for (; q < e && digit(*q); q++) m = m * 10 + (unsigned)(*q - '0');
  *p = q;
  if (q - s > 10 || m > 2147483647u + neg) return range;
  *v = (int)(neg ? -(int64_t)m : (int64_t)m);
  return got;
}

// "the y of point 3", "the side length b": k > 0 names a point's coordinate.
std::string where(const char* what, int k) {
  if (k == 0) return std::string("the side length ") + what;
  return std::string("the ") + what + " of point " + std::to_string(k);
}

bool field(const char** p, const char* e, int* v, const char* what, int k, std::string* why) {
  switch (num(p, e, v)) {
    case got: return true;
    case end: *why = where(what, k) + " is missing"; return false;
    case text: *why = where(what, k) + " is not a number"; return false;
    default: *why = where(what, k) + " is out of the 32-bit range"; return false;
  }
}

}  // namespace

std::string readfile(const char* name) {
  std::string s;
  FILE* f = std::fopen(name, "rb");
  if (!f) return s;
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && st.st_size > 0) s.reserve(st.st_size);
  char buf[1 << 16];
  size_t m;
  while ((m = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, m);
  if (std::ferror(f)) s.clear();
  std::fclose(f);
  return s;
}

int readjob(const char* s, size_t len, int* a, int* b, std::string* why) {
  const char* p = s;
  const char* e = s + len;
  n = 0;
  *a = *b = 0;
  int c = 0;
  switch (num(&p, e, &c)) {
    case end:
    case text: return solved;  // no job
    case range: *why = "the count is out of the 32-bit range"; return refused;
  }
  if (c < 0 || c > maxn) {
    *why = "the count " + std::to_string(c) + (c < 0 ? " is negative" : " is above " + std::to_string(maxn));
    return refused;
  }
  if (c == 0) return solved;
  for (int k = 0; k < c; k++) {
    if (!field(&p, e, &x[k], "x", k + 1, why) || !field(&p, e, &y[k], "y", k + 1, why)) return refused;
  }
  if (!field(&p, e, a, "a", 0, why) || !field(&p, e, b, "b", 0, why)) return refused;
  if (*a < 0 || *b < 0) {
    *why = where(*a < 0 ? "a" : "b", 0) + " is negative";
    return refused;
  }
  n = c;
  return solved;
}

namespace {

// Unsigned order of flip(v) is the signed order of v.
uint32_t flip(int v) { return (uint32_t)v ^ 0x80000000u; }
int unflip(uint32_t u) { return (int)(u ^ 0x80000000u); }

// Stable LSD radix sort of a[0..m) by the 32 bits of each key from bit sh up, in three passes
// of 11, 11 and 10 bits, through t[0..m). Returns whichever of a and t holds the result.
uint64_t* radix(uint64_t* a, uint64_t* t, int m, int sh) {
  const int size = 1 << 11;
  static int cnt[3][size];
  std::memset(cnt, 0, sizeof cnt);
  for (int i = 0; i < m; i++) {
    uint32_t v = (uint32_t)(a[i] >> sh);
    cnt[0][v & 2047]++;
    cnt[1][v >> 11 & 2047]++;
    cnt[2][v >> 22]++;
  }
  for (int p = 0; p < 3; p++) {
    int* c = cnt[p];
    int s = sh + 11 * p;
    uint64_t mask = p < 2 ? 2047 : 1023;
    if (c[a[0] >> s & mask] == m) continue;  // one digit for all: the order stands
    for (int d = 0, sum = 0; d < size; d++) {
      int v = c[d];
      c[d] = sum;
      sum += v;
    }
    for (int i = 0; i < m; i++) t[c[a[i] >> s & mask]++] = a[i];
    std::swap(a, t);
  }
  return a;
}

}  // namespace

bool prepare() {
  uniq = 0;
  distinct = true;
  if (n == 0) return true;
  auto* points = new (std::nothrow) uint64_t[2 * (size_t)n];
  if (!points) return false;
  // Sorted by y first, each key's y is replaced by its number among the distinct values,
  // which keeps the order; sorting then by x gives the order of (x, y).
  for (int k = 0; k < n; k++) points[k] = (uint64_t)flip(x[k]) << 32 | flip(y[k]);
  uint64_t* s = radix(points, points + n, n, 0);
  for (int k = 0; k < n; k++) {
    int v = unflip((uint32_t)s[k]);
    if (uniq == 0 || yy[uniq - 1] != v) yy[uniq++] = v;
    s[k] = s[k] >> 32 << 32 | (uint32_t)uniq;
  }
  s = radix(s, s == points ? points + n : points, n, 32);
  for (int k = 0; k < n; k++) {
    x[k] = unflip((uint32_t)(s[k] >> 32));
    ry[k] = (int)(uint32_t)s[k];
    y[k] = yy[ry[k] - 1];
  }
  distinct = std::adjacent_find(s, s + n) == s + n;
  delete[] points;
  return true;
}

int solve(const char* s, size_t len, int* res, std::string* why) {
  int a, b;
  int st = readjob(s, len, &a, &b, why);
  if (st != solved) return st;
  if (!prepare()) {
    *why = "out of memory for " + std::to_string(n) + " points";
    return nomem;
  }
  *res = std::max(sweep(a, b), sweep(b, a));
  return solved;
}
