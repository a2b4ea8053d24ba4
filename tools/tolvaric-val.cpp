// tolvaric-val: the strict validator of test files. Checks each FILE, or standard input, for the
// one canonical form of a job within the domain in force, and says what a valid set reaches.
// Exit status: 0 all valid, 3 any invalid (42 and 43 with --kattis), 2 a wrong call or a file
// that cannot be read.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "coverage.h"
#include "files.h"
#include "job.h"
#include "val.h"

static const char usage[] =
    "usage: tolvaric-val [OPTIONS] [FILE...]\n"
    "Checks each FILE, or standard input (no FILE, or -), for a job in the strict format.\n"
    "  --n-min N, --n-max N      the count, 0 to 65533 by default; --n-max at most 102400\n"
    "  --coord-min V, --coord-max V   each coordinate, -2147483648 to 2147483647 by default\n"
    "  --side-min V, --side-max V     each side length, 0 to 2147483647 by default\n"
    "  --repeats                 a point may stand more than once\n"
    "  --summary                 what the valid files reach (also given for two or more valid files)\n"
    "  --kattis                  exit 42 for valid, 43 for invalid\n"
    "  --testset S, --group G    accepted and ignored\n";

namespace {

const char tool[] = "tolvaric-val";

// What a set of valid files reaches.
struct reach {
  int files = 0;
  long long nlo = INT_MAX, nhi = INT_MIN, clo = INT_MAX, chi = INT_MIN, slo = INT_MAX, shi = INT_MIN;
  enum { turned, all, one, zero, square, far, features };
  int have[features] = {};
};

const char* const feature[reach::features] = {
    "the best count only with the rectangle turned", "the best count equals n",    "the best count is 1",
    "a side is 0",                                    "a equals b",                 "a window's far side at 2147483647"};

// Adds a valid job, read into n, x, y with sides a and b: runs the solver's search.
bool add(reach& r, int a, int b) {
  r.files++;
  r.nlo = std::min<long long>(r.nlo, n), r.nhi = std::max<long long>(r.nhi, n);
  r.slo = std::min({r.slo, (long long)a, (long long)b}), r.shi = std::max({r.shi, (long long)a, (long long)b});
  long long most = INT_MIN;
  for (int i = 0; i < n; i++) {
    r.clo = std::min({r.clo, (long long)x[i], (long long)y[i]});
    most = std::max({most, (long long)x[i], (long long)y[i]});
  }
  r.chi = std::max(r.chi, most);
  if (!prepare()) return false;
  int straight, turned;
  orientations(a, b, &straight, &turned);
  int best = std::max(straight, turned);
  r.have[reach::turned] += turned > straight;
  r.have[reach::all] += n > 0 && best == n;
  r.have[reach::one] += best == 1;
  r.have[reach::zero] += a == 0 || b == 0;
  r.have[reach::square] += a == b;
  r.have[reach::far] += n > 0 && most + std::max(a, b) == INT_MAX;
  return true;
}

void summary(const reach& r, const domain& d) {
  std::vector<std::string> missed;
  auto range = [&](const char* what, const char* unit, long long lo, long long hi, long long dlo, long long dhi) {
    if (lo > hi) {
      std::printf("  %-13s none\n", what);
      missed.push_back(std::string(unit) + " " + std::to_string(dlo));
      missed.push_back(std::string(unit) + " " + std::to_string(dhi));
      return;
    }
    std::printf("  %-13s %lld to %lld; %lld %s, %lld %s\n", what, lo, hi, dlo, lo == dlo ? "reached" : "not reached",
                dhi, hi == dhi ? "reached" : "not reached");
    if (lo != dlo) missed.push_back(std::string(unit) + " " + std::to_string(dlo));
    if (hi != dhi) missed.push_back(std::string(unit) + " " + std::to_string(dhi));
  };
  std::printf("%d valid file%s\n", r.files, r.files == 1 ? "" : "s");
  range("count", "count", r.nlo, r.nhi, d.nmin, d.nmax);
  range("coordinates", "coordinate", r.clo, r.chi, d.cmin, d.cmax);
  range("side lengths", "side length", r.slo, r.shi, d.smin, d.smax);
  std::printf("  files with each feature:\n");
  for (int k = 0; k < reach::features; k++) {
    std::printf("  %6d  %s\n", r.have[k], feature[k]);
    if (!r.have[k]) missed.push_back(feature[k]);
  }
  std::string line;
  for (const std::string& m : missed) line += (line.empty() ? "" : ", ") + m;
  std::printf("not reached: %s\n", missed.empty() ? "nothing" : line.c_str());
}

// A whole number from lo to hi for an option's value.
bool value(const char* s, long long lo, long long hi, int* v) {
  char* e;
  errno = 0;
  long long m = std::strtoll(s, &e, 10);
  if (!*s || *e || errno || m < lo || m > hi) return false;
  *v = (int)m;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (asked(argc, argv, tool, usage)) return 0;
  domain d;
  bool kattis = false, wanted = false;
  std::vector<const char*> files;
  struct bound {
    const char* opt;
    int* v;
    long long lo, hi;
  } bounds[] = {{"--n-min", &d.nmin, 0, maxn},         {"--n-max", &d.nmax, 0, maxn},
                {"--coord-min", &d.cmin, INT_MIN, INT_MAX}, {"--coord-max", &d.cmax, INT_MIN, INT_MAX},
                {"--side-min", &d.smin, 0, INT_MAX},    {"--side-max", &d.smax, 0, INT_MAX}};
  bool options = true;
  for (int i = 1; i < argc; i++) {
    std::string o = argv[i];
    if (!options || o == "-" || o[0] != '-') {
      files.push_back(argv[i]);
      continue;
    }
    const bound* bd = nullptr;
    for (const bound& b : bounds)
      if (o == b.opt) bd = &b;
    if (o == "--") {
      options = false;
    } else if (o == "--repeats") {
      d.repeats = true;
    } else if (o == "--kattis") {
      kattis = true;
    } else if (o == "--summary") {
      wanted = true;
    } else if (o == "--testset" || o == "--group" || bd) {
      if (++i == argc) return wrongcall(tool, o + ": needs a value", usage);
      if (bd && !value(argv[i], bd->lo, bd->hi, bd->v))
        return wrongcall(tool, o + ": " + argv[i] + " is not a whole number from " + std::to_string(bd->lo) + " to " +
                                   std::to_string(bd->hi),
                         usage);
    } else {
      return wrongcall(tool, "unknown option " + o, usage);
    }
  }
  if (d.nmin > d.nmax || d.cmin > d.cmax || d.smin > d.smax)
    return wrongcall(tool, "a lower bound is above its upper bound", usage);
  if (files.empty()) files.push_back("-");

  reach r;
  int bad = 0, unread = 0;
  bool solving = wanted || files.size() > 1;
  for (const char* name : files) {
    bool piped = std::strcmp(name, "-") == 0;
    int fd = piped ? stdinjob() : openjob(name);
    if (fd < 0) {
      std::fprintf(stderr, "%s: %s: %s\n", tool, name, std::strerror(errno));
      unread++;
      continue;
    }
    int a, b;
    fault f;
    int v = strict(pullfd, &fd, d, &a, &b, &f);
    if (!piped) closejob(fd);
    if (v == unreadable) {
      std::fprintf(stderr, "%s: %s: %s\n", tool, name, f.what.c_str());
      unread++;
    } else if (v == invalid) {
      std::fprintf(stderr, "%s: %s:%ld:%ld: %s\n", tool, name, f.line, f.col, f.what.c_str());
      bad++;
    } else if (solving && !add(r, a, b)) {
      std::fprintf(stderr, "%s: %s: out of memory\n", tool, name);
      unread++;
    }
  }
  if (wanted || (files.size() > 1 && !bad && !unread)) summary(r, d);
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: standard output: %s\n", tool, std::strerror(errno));
    return 2;
  }
  if (unread) return 2;
  if (bad) return kattis ? 43 : 3;
  return kattis ? 42 : 0;
}
