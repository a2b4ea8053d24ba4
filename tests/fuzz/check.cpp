/*
 * Puts one byte string through several routes that must agree and returns the first disagreement
 * as text, or an empty string. The two reader comparisons come first, then a reference solve, then
 * the same job in pieces, with other white space, in both orientations and, when small, by brute
 * force. The routes share the static `arrays`, `strictread` and `space`, which each use
 * overwrites, so the later steps read the job again before they touch the points.
 */
#include "check.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "brute.h"
#include "job.h"
#include "paths.h"
#include "pieces.h"
#include "val.h"

namespace {

points arrays, strictread;
workspace space;

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The same bytes with every run of white space replaced by another non-empty run.
std::string respace(const char* s, size_t len) {
  static const char ws[] = " \t\n\v\f\r";
  std::string v;
  for (size_t i = 0; i < len;) {
    if (!blank(s[i])) {
      v += s[i++];
      continue;
    }
    size_t j = i;
    while (j < len && blank(s[j])) j++;
    // A run of 1, 2 or 3 blanks becomes 2, 3 or 1, never none, so two numbers cannot join. One
    // blank at offset 1 becomes ws[2] and ws[3], a line feed and a vertical tab.
    for (size_t k = 0; k < (j - i) % 3 + 1; k++) v += ws[(i + k + 1) % 6];
    i = j;
  }
  return v;
}

std::string outcome(int st, int res, const std::string& why) {
  return st == solved ? "count " + std::to_string(res) : "status " + std::to_string(st) + " (" + why + ")";
}

// What the strict reader accepts, the solver's reader reads to the same numbers.
std::string strictly(const char* s, size_t size) {
  domain d;
  d.nmax = maxn;
  d.repeats = true;
  int a, b, a2, b2;
  fault f;
  const points &v = strictread, &r = arrays;
  if (strict(s, size, d, strictread, &a, &b, &f) != valid) return "";
  std::string why;
  if (readjob(s, size, arrays, &a2, &b2, &why) != solved) return "accepted by the strict reader, refused: " + why;
  // The lengths are compared first, as std::equal walks v.n elements of both arrays. The sides
  // count only when there are points.
  if (r.n != v.n || !std::equal(v.x, v.x + v.n, r.x) || !std::equal(v.y, v.y + v.n, r.y) ||
      (r.n > 0 && (a != a2 || b != b2)))
    return "the strict reader and the solver's read other numbers";
  return "";
}

// The word-wise reader and the byte-wise one read the same outcome, message and numbers.
std::string bothways(const char* s, size_t size) {
  int a = 0, b = 0, a2 = 0, b2 = 0;
  std::string why, why2;
  int st = readjob(s, size, strictread, &a, &b, &why, bywords);
  int st2 = readjob(s, size, arrays, &a2, &b2, &why2, bybytes);
  const points &w = strictread, &y = arrays;
  if (st != st2 || why != why2 || w.n != y.n || !std::equal(w.x, w.x + w.n, y.x) || !std::equal(w.y, w.y + w.n, y.y) ||
      (st == solved && w.n > 0 && (a != a2 || b != b2)))
    return "the word-wise and the byte-wise readers differ: status " + std::to_string(st) + " (" + why + "), status " +
           std::to_string(st2) + " (" + why2 + ")";
  return "";
}

}  // namespace

std::string check(const uint8_t* data, size_t size) {
  const char* s = reinterpret_cast<const char*>(data);
  std::string fault = strictly(s, size);
  if (fault.empty()) fault = bothways(s, size);
  if (!fault.empty()) return fault;
  int res = -1;
  std::string why;
  int st = solve(s, size, arrays, space, &res, &why);
  // Copied now because `arrays` is read again below, while the limit of 12 still needs this count.
  int count = arrays.n;
  if (st == solved && (res < 0 || res > count))
    return "count " + std::to_string(res) + " for " + std::to_string(count) + " points";
  if (st == refused && why.empty()) return "a refusal without a message";
  if (st != solved && st != refused) return "unexpected " + outcome(st, res, why);

  // Pieces of 1 to 16 bytes, each size taken from the piece's own first byte.
  pieces cut(std::string(s, size), [data](size_t at) { return (size_t)(data[at] & 15) + 1; });
  int res3 = -1;
  std::string why3;
  int st3 = solve(pullpieces, &cut, &res3, &why3);
  // A solved job must match in its count, a refused one in its message; `res` means nothing after
  // a refusal.
  if (st3 != st || (st == solved ? res3 != res : why3 != why))
    return "pieces gave " + outcome(st3, res3, why3) + " instead of " + outcome(st, res, why);

  std::string v = respace(s, size);
  int res2 = -1;
  std::string why2;
  int st2 = solve(v.data(), v.size(), &res2, &why2);
  if (st2 != st || (st == solved ? res2 != res : why2 != why))
    return "other white space gave " + outcome(st2, res2, why2) + " instead of " + outcome(st, res, why);

  if (st == solved && count > 0) {  // the bands and the sweep, each forced, agree
    int a, b;
    readjob(s, size, arrays, &a, &b, &why);
    prepare(arrays, space);
    // Both orientations are tried, as the rectangle may lie either way: sides 2 and 3 give windows
    // of 2 by 3 and 3 by 2.
    for (auto [w, h] : {std::pair{a, b}, std::pair{b, a}})
      if (std::string d = disagree(arrays, space, w, h); !d.empty()) return d;
  }

  if (st == solved && count <= 12) {
    int a, b;
    readjob(s, size, arrays, &a, &b, &why);  // the points again, in reading order
    std::vector<std::pair<int, int>> p;
    for (int k = 0; k < arrays.n; k++) p.push_back({arrays.x[k], arrays.y[k]});
    int want = brute(p, a, b);
    if (want != res) return "count " + std::to_string(res) + ", brute force " + std::to_string(want);
  }
  return "";
}
