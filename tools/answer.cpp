/*
 * Trims the white space, checks the canonical form by hand and only then converts, so the
 * conversion meets no text it could reject.
 */
#include "answer.h"

#include <algorithm>

namespace {

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool oneinteger(const std::string& s, long long* v, std::string* why) {
  size_t i = 0, e = s.size();
  while (i < e && blank(s[i])) i++;
  while (e > i && blank(s[e - 1])) e--;
  std::string t = s.substr(i, e - i);
  bool neg = !t.empty() && t[0] == '-';
  size_t d = neg;
  // 18 digits always fit a long long, so stoll cannot overflow. A leading 0 passes only alone: "0"
  // is taken, "007" and "-0" are not.
  bool ok = d < t.size() && t.size() - d <= 18 && (t[d] != '0' || (t.size() == d + 1 && !neg));
  for (size_t k = d; ok && k < t.size(); k++) ok = t[k] >= '0' && t[k] <= '9';
  if (ok) {
    *v = std::stoll(t);
    return true;
  }
  if (t.empty()) {
    *why = "nothing";
  } else {
    size_t tok = 0;
    while (tok < t.size() && !blank(t[tok])) tok++;
    std::string first = t.substr(0, std::min<size_t>(tok, 20)) + (tok > 20 ? "..." : "");
    *why = "'" + first + "'" + (tok < t.size() ? " and more" : "");
  }
  return false;
}

