// Token rules: a number is an optional sign and one or more decimal digits after white space;
// it ends at the first non-digit, where the next number starts.
#include "job.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "chunks.h"
#include "digits.h"
#include "workspace.h"

namespace {

enum { got, end, text, range, readerr };

struct reader : chunks {
  bool words;  // the word-wise path first
  reader(pull g, void* s, reading how) : chunks(g, s), words(how == bywords) {}
};

bool blank(char c) { return c == ' ' || (unsigned char)(c - '\t') < 5; }
bool digit(char c) { return (unsigned char)(c - '0') < 10; }

#ifdef TOLVARIC_WORDS

// The number at p by whole words, where it is plain: at most one blank before it, an optional
// '-', a first digit from 1 to 9, ten digits at most and a byte after them, and within the
// 32-bit range. Then p moves past it; anything else is left to the byte-wise path, with nothing
// taken. It reads no byte past p + 12, and takes at most 12.
__attribute__((always_inline)) inline bool wordwise(const char*& p, int* v) {
  const char* q = p + blank(*p);
  bool neg = *q == '-';
  q += neg;
  if ((unsigned char)(*q - '1') > 8) return false;
  int k;
  uint64_t m;
  if (!tendigits(q, &k, &m) || m > 2147483647u + neg) return false;
  *v = (int)(neg ? -(int64_t)m : (int64_t)m);
  p = q + k;
  return true;
}

// The points that the word-wise path reads whole, from point k on; returns the first point
// that it leaves, from its start, to the byte-wise path.
int plainpoints(reader& r, points& pts, int k, int c) {
  const char *p = r.p, *e = r.e;
  int *x = pts.x, *y = pts.y;
  for (; k < c && e - p > 24; k++) {  // both numbers' bytes within the chunk
    const char* at = p;
    if (!wordwise(p, &x[k]) || !wordwise(p, &y[k])) {
      p = at;
      break;
    }
  }
  r.p = p;
  return k;
}

#else

int plainpoints(reader&, points&, int k, int) { return k; }  // a big-endian build, or no GCC builtins

#endif

// Reads one number, leaving r.p at the byte after it; on text r.p stays at the offending byte.
// A read that fails while the number may go on is a fault, whatever was read before it.
int num(reader& r, int* v) {
  for (;;) {
    while (r.p < r.e && blank(*r.p)) r.p++;
    if (r.p < r.e) break;
    if (!r.more()) return r.err ? readerr : end;
  }
  bool neg = *r.p == '-';
  if ((*r.p == '+' || neg) && ++r.p == r.e && !r.more()) return r.err ? readerr : text;
  if (!digit(*r.p)) return text;
  for (;;) {  // leading zeros
    while (r.p < r.e && *r.p == '0') r.p++;
    if (r.p < r.e || !r.more()) break;
  }
  uint64_t m = 0;  // wraps past twenty digits, but is used only for ten or fewer
  long k = 0;      // significant digits: past ten, out of range whatever follows
  for (;;) {
    const char* q = r.p;
    for (; q < r.e && digit(*q); q++) m = m * 10 + (unsigned)(*q - '0');
    k += q - r.p;
    r.p = q;
    if (q < r.e || k > 10 || !r.more()) break;
  }
  if (k > 10) return range;
  if (r.err) return readerr;
  if (m > 2147483647u + neg) return range;
  *v = (int)(neg ? -(int64_t)m : (int64_t)m);
  return got;
}

// solved with *v read, or refused or failed with *why set.
int field(reader& r, int* v, int kind, int k, std::string* why) {
  switch (num(r, v)) {
    case got: return solved;
    case end: *why = numbername(kind, k) + " is missing"; return refused;
    case text: *why = numbername(kind, k) + " is not a number"; return refused;
    case range: *why = numbername(kind, k) + " is out of the 32-bit range"; return refused;
    default: *why = std::strerror(r.err); return failed;
  }
}

int fields(reader& r, points& p, int c, int* a, int* b, std::string* why) {
  int st = solved;
  for (int k = 0; k < c && st == solved; k++) {
    if (r.words && (k = plainpoints(r, p, k, c)) == c) break;
    st = field(r, &p.x[k], xnum, k + 1, why);
    if (st == solved) st = field(r, &p.y[k], ynum, k + 1, why);
  }
  if (st == solved) st = field(r, a, anum, 0, why);
  if (st == solved) st = field(r, b, bnum, 0, why);
  if (st == solved && (*a < 0 || *b < 0)) {
    *why = numbername(*a < 0 ? anum : bnum, 0) + " is negative";
    st = refused;
  }
  return st;
}

}  // namespace

std::string numbername(int kind, int k) {
  switch (kind) {
    case countnum: return "the count";
    case xnum: return "the x of point " + std::to_string(k);
    case ynum: return "the y of point " + std::to_string(k);
    case anum: return "the side length a";
    default: return "the side length b";
  }
}

int readjob(pull get, void* src, points& p, int* a, int* b, std::string* why, reading how) {
  reader r(get, src, how);
  p.n = 0;
  *a = *b = 0;
  int c = 0;
  switch (num(r, &c)) {
    case end:
    case text: return solved;  // no job
    case range: *why = numbername(countnum, 0) + " is out of the 32-bit range"; return refused;
    case readerr: *why = std::strerror(r.err); return failed;
  }
  if (c < 0 || c > maxn) {
    *why = "the count " + std::to_string(c) + (c < 0 ? " is negative" : " is above " + std::to_string(maxn));
    return refused;
  }
  if (c == 0) return solved;  // the sides are never needed
  int st = fields(r, p, c, a, b, why);
  if (st == solved) p.n = c;
  return st;
}

int readjob(const char* s, size_t len, points& p, int* a, int* b, std::string* why, reading how) {
  membytes m{s, len};
  return readjob(pullmem, &m, p, a, b, why, how);
}

int solve(pull get, void* src, points& p, workspace& ws, int* res, std::string* why) {
  int a, b;
  int st = readjob(get, src, p, &a, &b, why);
  if (st != solved) return st;
  if (!jobcount(p, ws, a, b, res)) {
    // Into the room the caller may have reserved: memory has run out.
    why->assign("out of memory for ").append(std::to_string(p.n)).append(" points");
    return failed;
  }
  return solved;
}

int solve(const char* s, size_t len, points& p, workspace& ws, int* res, std::string* why) {
  membytes m{s, len};
  return solve(pullmem, &m, p, ws, res, why);
}
