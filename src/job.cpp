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

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Reads one number at *p, moving *p past it; on end or text *p stays at the offending byte.
int num(const char** p, const char* e, int* v) {
  const char* q = *p;
  while (q < e && blank(*q)) q++;
  *p = q;
  if (q == e) return end;
  bool neg = *q == '-';
  if (*q == '+' || *q == '-') q++;
  if (q == e || !digit(*q)) return text;
  long long m = 0;
  for (; q < e && digit(*q); q++)
    if (m <= 2147483648LL) m = m * 10 + (*q - '0');  // stays past the limit once there
  *p = q;
  if (m > 2147483647LL + neg) return range;
  *v = (int)(neg ? -m : m);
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
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, got);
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

// Unsigned order of flip(v) is the signed order of v, so keys sort as the pairs (hi, lo) do.
uint32_t flip(int v) { return (uint32_t)v ^ 0x80000000u; }
int unflip(uint32_t u) { return (int)(u ^ 0x80000000u); }
uint64_t key(int hi, int lo) { return (uint64_t)flip(hi) << 32 | flip(lo); }

// Stable LSD radix sort of a[0..m) on bits from..63, 11 bits a pass, through t[0..m).
// Returns whichever of a and t holds the result.
uint64_t* radix(uint64_t* a, uint64_t* t, int m, int from) {
  const int bits = 11, size = 1 << bits;
  static int cnt[6][size];
  int passes = (64 - from + bits - 1) / bits;
  std::memset(cnt, 0, sizeof cnt);
  for (int i = 0; i < m; i++)
    for (int p = 0; p < passes; p++) cnt[p][(a[i] >> (from + p * bits)) & (size - 1)]++;
  for (int p = 0; p < passes; p++) {
    int* c = cnt[p];
    int sh = from + p * bits;
    if (c[(a[0] >> sh) & (size - 1)] == m) continue;  // one digit for all: order stands
    for (int d = 0, s = 0; d < size; d++) {
      int v = c[d];
      c[d] = s;
      s += v;
    }
    for (int i = 0; i < m; i++) t[c[(a[i] >> sh) & (size - 1)]++] = a[i];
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
  uint64_t* t = points + n;
  for (int k = 0; k < n; k++) points[k] = key(x[k], y[k]);
  uint64_t* s = radix(points, t, n, 0);
  distinct = std::adjacent_find(s, s + n) == s + n;
  for (int k = 0; k < n; k++) {
    x[k] = unflip((uint32_t)(s[k] >> 32));
    y[k] = unflip((uint32_t)s[k]);
  }
  // Number the distinct y values in ascending order; the low half of a key carries its point.
  uint64_t* o = s == points ? t : points;
  for (int k = 0; k < n; k++) o[k] = (uint64_t)flip(y[k]) << 32 | (uint32_t)k;
  s = radix(o, s, n, 32);
  for (int j = 0; j < n; j++) {
    int v = unflip((uint32_t)(s[j] >> 32));
    if (uniq == 0 || yy[uniq - 1] != v) yy[uniq++] = v;
    ry[(uint32_t)s[j]] = uniq;
  }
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
