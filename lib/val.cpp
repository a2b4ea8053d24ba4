// One pass over the bytes with a line and a column, then the checks that need the whole job:
// the sums and the product with the sides, and repeated points.
#include "val.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "chunks.h"
#include "digits.h"
#include "points.h"
#include "job.h"

namespace {

// The bytes in hand, and where they are in the file.
struct cursor : chunks {
  long line = 1, col = 1;

  cursor(pull g, void* s) : chunks(g, s) {}

  // The next byte, not taken: 0 to 255, or -1 at the end of the file or when a read failed.
  int peek() {
    if (p == e && !more()) return -1;
    return (unsigned char)*p;
  }
  void take() {
    if (*p++ == '\n')
      line++, col = 1;
    else
      col++;
  }
};

// What a byte is, for a message.
std::string byte(int c, const cursor& r) {
  char b[32];
  switch (c) {
    case -1: return "the end of the file";
    case '\n': return "a line feed";
    case '\r': return "CR";
    case ' ': return "a blank";
    case '\t': return "a tab";
  }
  if (c == 0xEF && r.line == 1 && r.col == 1) return "a byte-order mark";
  if (c > ' ' && c < 127)
    std::snprintf(b, sizeof b, "'%c'", c);
  else
    std::snprintf(b, sizeof b, "the byte 0x%02X", c);
  return b;
}

struct scanner {
  cursor r;
  const domain& d;
  fault* f;

  // Fails at where the cursor stands, or at (line, col).
  bool bad(const std::string& what, long line = 0, long col = 0) {
    f->line = line ? line : r.line;
    f->col = line ? col : r.col;
    f->what = what;
    return false;
  }

  // A canonical integer within [lo, hi]: number `kind` of numbername(), of point k.
  bool num(int kind, int k, long long lo, long long hi, long long* v) {
    long line = r.line, col = r.col;
    int c = r.peek();
    bool neg = c == '-';
    if (neg) {
      r.take();
      c = r.peek();
    }
    if (c < '0' || c > '9') {
      if (c < 0 && r.err) return false;
      return bad(neg ? numbername(kind, k) + ": '-' must be followed by a digit, not " + byte(c, r)
                     : "expected " + numbername(kind, k) + ", found " + byte(c, r));
    }
    if (c == '0') {
      r.take();
      int next = r.peek();
      if (next >= '0' && next <= '9') return bad(numbername(kind, k) + " has a leading zero", line, col);
      if (neg) return bad(numbername(kind, k) + " is -0; 0 has no sign", line, col);
      *v = 0;
    } else {
      char text[16];  // the digits as written, up to the eleventh, which settles the verdict
      int len = 0;
      if (neg) text[len++] = '-';
      uint64_t m = 0;
      int many = 0;
      // A chunk's digits in one loop: no line end among them, so only the column moves.
      while (many < 11 && (c = r.peek()) >= '0' && c <= '9') {
        const char* q = r.p;
        for (; q < r.e && many < 11 && (unsigned char)(*q - '0') < 10; q++, many++) {
          m = m * 10 + (unsigned)(*q - '0');
          text[len++] = *q;
        }
        r.col += q - r.p;
        r.p = q;
      }
      if (c < 0 && r.err) return false;
      text[len] = 0;
      if (many > 10) return bad(numbername(kind, k) + " has more than 10 digits: " + text + "...", line, col);
      if (m > 2147483647u + (uint64_t)neg)
        return bad(numbername(kind, k) + " is " + text + (neg ? ", below -2147483648" : ", above 2147483647"), line, col);
      *v = neg ? -(long long)m : (long long)m;
    }
    if (*v < lo) return bad(numbername(kind, k) + " is " + std::to_string(*v) + ", below " + std::to_string(lo), line, col);
    if (*v > hi) return bad(numbername(kind, k) + " is " + std::to_string(*v) + ", above " + std::to_string(hi), line, col);
    return true;
  }

  // The byte that must follow a number: a blank or the line feed.
  bool sep(int kind, int k, char want) {
    int c = r.peek();
    if (c == want) return r.take(), true;
    if (c < 0 && r.err) return false;
    return bad(numbername(kind, k) +
               (want == ' ' ? " must be followed by one blank, not " : " must end its line with one line feed, not ") +
               byte(c, r));
  }
};

#ifdef TOLVARIC_WORDS

// A canonical number at q, by whole words, and the byte after it, which must be end: an
// optional '-', then 0 alone or a first digit from 1 to 9 and ten digits at most, within lo..hi.
// Then q moves past that byte; else false. It reads no byte past q + 11.
inline bool plainnumber(const char*& q, char end, long long lo, long long hi, int* v) {
  bool neg = *q == '-';
  const char* s = q + neg;
  unsigned first = (unsigned char)*s - '0';
  if (first > 9 || (first == 0 && neg)) return false;
  uint64_t m = 0;
  int k = 1;
  if (first != 0 && !tendigits(s, &k, &m)) return false;
  if (s[k] != end) return false;  // a leading zero lands here too
  long long value = neg ? -(long long)m : (long long)m;
  if (value < lo || value > hi) return false;
  *v = (int)value;
  q = s + k + 1;
  return true;
}

// A point's line "x y\n" read at once, where all of it stands in the bytes at hand and it is
// plain and within lo..hi; else false, with nothing taken, for the byte path to read it and
// name any fault.
bool plainline(cursor& r, long long lo, long long hi, int* px, int* py) {
  const char* q = r.p;
  if (r.e - q < 24) return false;  // two signs and twenty digits, a blank and the line feed
  int x, y;
  if (!plainnumber(q, ' ', lo, hi, &x) || !plainnumber(q, '\n', lo, hi, &y)) return false;
  r.p = q;
  r.line++, r.col = 1;
  *px = x, *py = y;
  return true;
}

#else

bool plainline(cursor&, long long, long long, int*, int*) { return false; }  // no word-wise build

#endif

int digits(long long v) { return (int)std::to_string(v).size(); }

uint64_t key(int px, int py) { return (uint64_t)((uint32_t)px ^ 0x80000000u) << 32 | ((uint32_t)py ^ 0x80000000u); }

}  // namespace

int strict(pull get, void* src, const domain& d, points& p, int* a, int* b, fault* f, reading how) {
  scanner q{cursor(get, src), d, f};
  int *x = p.x, *y = p.y;
  p.n = 0;
  *a = *b = 0;
  auto verdict = [&](bool ok) {
    if (q.r.err) {
      f->what = std::strerror(q.r.err);
      return unreadable;
    }
    return ok ? valid : invalid;
  };
  long long c, v[2], s[2];
  if (!q.num(countnum, 0, d.nmin, d.nmax, &c) || !q.sep(countnum, 0, '\n')) return verdict(false);
  for (int k = 0; k < c; k++) {
    if (how == bywords && plainline(q.r, d.cmin, d.cmax, &x[k], &y[k])) continue;
    for (int i = 0; i < 2; i++) {
      if (!q.num(xnum + i, k + 1, d.cmin, d.cmax, &v[i]) || !q.sep(xnum + i, k + 1, i ? '\n' : ' ')) return verdict(false);
      (i ? y : x)[k] = (int)v[i];
    }
  }
  for (int i = 0; i < 2; i++)
    if (!q.num(anum + i, 0, d.smin, d.smax, &s[i]) || !q.sep(anum + i, 0, i ? '\n' : ' ')) return verdict(false);
  int end = q.r.peek();
  if (end >= 0) return verdict(q.bad("nothing may follow the side lengths' line, found " + byte(end, q.r)));
  if (q.r.err) return verdict(false);

  long sides = c + 2;  // the sides' line
  if (!productfits(d, s[0], s[1]))
    return verdict(q.bad("the side lengths give (a + 1)(b + 1) = " + std::to_string((s[0] + 1) * (s[1] + 1)) +
                             ", above 2147483647",
                         sides, digits(s[0]) + 2));
  long long top = coordtop(d, s[0], s[1]);
  for (int k = 0; k < c; k++)
    for (int i = 0; i < 2; i++) {
      long long p = i ? y[k] : x[k];
      if (p > top)
        return verdict(q.bad(numbername(xnum + i, k + 1) + " is " + std::to_string(p) + ", above " + std::to_string(top) +
                                 ", 2147483647 less the larger side length",
                             k + 2, i ? digits(x[k]) + 2 : 1));
    }
  if (!d.repeats && c > 1) {
    std::vector<uint64_t> keys(c);
    for (int k = 0; k < c; k++) keys[k] = key(x[k], y[k]);
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) {
      // The repeat reported is the earliest second copy; it names its first copy.
      std::vector<std::pair<uint64_t, int>> at(c);
      for (int k = 0; k < c; k++) at[k] = {key(x[k], y[k]), k};
      std::sort(at.begin(), at.end());
      int second = (int)c, first = 0;
      for (int k = 1; k < c; k++)
        if (at[k].first == at[k - 1].first && (k < 2 || at[k - 2].first != at[k].first) && at[k].second < second)
          second = at[k].second, first = at[k - 1].second;
      return verdict(q.bad("point " + std::to_string(second + 1) + " repeats point " + std::to_string(first + 1) +
                               ", on line " + std::to_string(first + 2),
                           second + 2, 1));
    }
  }
  p.n = (int)c;
  *a = (int)s[0];
  *b = (int)s[1];
  return valid;
}

int strict(const char* s, size_t len, const domain& d, points& p, int* a, int* b, fault* f, reading how) {
  membytes m{s, len};
  return strict(pullmem, &m, d, p, a, b, f, how);
}
