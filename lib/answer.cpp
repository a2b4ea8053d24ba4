#include "answer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files.h"

namespace {

bool white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An integer of 64 bits in its one form: every such integer is an answer to compare, whatever
// its length, and nothing else is one.
bool canonical(const std::string& t) {
  size_t d = !t.empty() && t[0] == '-';
  if (d >= t.size() || t.size() - d > 19 || (t[d] == '0' && (t.size() > d + 1 || d))) return false;
  for (size_t k = d; k < t.size(); k++)
    if (t[k] < '0' || t[k] > '9') return false;
  // Digits of one length compare as their values do.
  return t.size() - d < 19 || t.compare(d, std::string::npos, d ? "9223372036854775808" : "9223372036854775807") <= 0;
}

// The first 20 bytes of s, quoted, with C's escapes for what does not print.
std::string quoted(const std::string& s, size_t all) {
  std::string q = "'";
  for (size_t i = 0; i < s.size() && i < 20; i++) {
    unsigned char c = s[i];
    char b[8];
    if (c == '\n') q += "\\n";
    else if (c == '\r') q += "\\r";
    else if (c == '\t') q += "\\t";
    else if (c < ' ' || c >= 127) std::snprintf(b, sizeof b, "\\x%02X", c), q += b;
    else q += (char)c;
  }
  return q + (all > 20 ? "...'" : "'");
}

}  // namespace

bool answer::feed(const char* p, size_t n) {
  if (exact) {
    // The inner min keeps the room from wrapping below zero.
    tok.append(p, std::min(n, 22 - std::min<size_t>(tok.size(), 22)));
    return (len += n) <= 21;
  }
  for (size_t i = 0; i < n; i++) {
    bool b = white(p[i]);
    if (phase == 2 && !b) return more = true, false;
    if (phase == 1 && b) phase = 2;
    if (!b && phase < 2) {
      phase = 1;
      if (len++ < 21) tok += p[i];
      if (len > 20) return false;  // longer than any integer it may be: settled, however long
    }
  }
  return true;
}

bool answer::done(long long* v, std::string* found) const {
  std::string t = exact && len == tok.size() && !tok.empty() && tok.back() == '\n' ? tok.substr(0, tok.size() - 1) : tok;
  // One byte more in len than in t proves that a line feed was cut: "7\n" has len 2, but a bare
  // "7" fails.
  if ((!exact || t.size() + 1 == len) && !more && canonical(t)) return *v = std::atoll(t.c_str()), true;
  if (len == 0) *found = "nothing";
  else if (exact) *found = quoted(tok, len);
  else *found = quoted(tok, len) + (more ? " and more" : "");
  return false;
}

bool readanswer(const char* name, answer* a) {
  bool piped = std::strcmp(name, "-") == 0;
  static jobfile in;
  in.fd = piped ? stdinjob() : openjob(name);
  if (in.fd < 0) return false;
  const char* chunk;
  long m;
  while ((m = pullfd(&in, &chunk)) > 0 && a->feed(chunk, (size_t)m)) {
  }
  int e = errno;
  if (!piped) closejob(in.fd);
  errno = e;
  return m >= 0;
}
