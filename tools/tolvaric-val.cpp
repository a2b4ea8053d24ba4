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

// Runs each named file through the strict reader, reports faults on standard error with line and
// column, and folds valid jobs into one tally of what they reach. The reader leaves a job in the
// shared n, x and y, so a job is tallied before the next file is read. The tally is then printed
// against the ends of the domain, and the counts of bad and unread files decide the exit status.
static const std::string usage = std::string(
    "usage: tolvaric-val [OPTIONS] [FILE...]\n"
    "Checks each FILE, or standard input (no FILE, or -), for a job in the strict format.\n") +
    domainusage +
    "  --summary                 what the valid files reach (also given for two or more valid files)\n"
    "  --kattis                  exit 42 for valid, 43 for invalid\n"
    "  --testset S, --group G    accepted and ignored\n";

namespace {

const char tool[] = "tolvaric-val";

// What a set of valid files reaches.
struct reach {
  int files = 0;
  // Each pair starts inverted, so the first value seen sets both ends, and a pair still inverted
  // at the end means no value was seen.
  long long nlo = INT_MAX, nhi = INT_MIN, clo = INT_MAX, chi = INT_MIN, slo = INT_MAX, shi = INT_MIN;
  // features comes last and so equals the number of kinds; it sizes have and the table of texts,
  // which must keep this order.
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
  // Kept per file, so that the far test below looks at this job's own points and not at those of
  // earlier files.
  long long most = INT_MIN;
  for (int i = 0; i < n; i++) {
    r.clo = std::min({r.clo, (long long)x[i], (long long)y[i]});
    most = std::max({most, (long long)x[i], (long long)y[i]});
  }
  r.chi = std::max(r.chi, most);
  // The search needs this step first; its failure is the only way add returns false, and main
  // reports it as out of memory.
  if (!prepare()) return false;
  int straight, turned;
  orientations(a, b, &straight, &turned);
  int best = std::max(straight, turned);
  // A strict gain is needed: 3 straight and 4 turned counts, 4 and 4 does not.
  r.have[reach::turned] += turned > straight;
  // Without n > 0, an empty job with a best count of 0 would pass as covering all its points.
  r.have[reach::all] += n > 0 && best == n;
  r.have[reach::one] += best == 1;
  r.have[reach::zero] += a == 0 || b == 0;
  r.have[reach::square] += a == b;
  // The sum is taken in long long, so it cannot overflow: a largest coordinate of 2147483000 with
  // a longer side of 647 gives 2147483647 and counts.
  r.have[reach::far] += n > 0 && most + std::max(a, b) >= INT_MAX;
  return true;
}

void summary(const reach& r, const domain& d) {
  std::vector<std::string> missed;
  // Prints one line for a quantity and notes each end of the domain that was not met. With a
  // domain of 0 to 100 and values from 3 to 100, it prints 0 as not reached, 100 as reached, and
  // adds the 0 to missed.
  auto range = [&](const char* what, const char* unit, long long lo, long long hi, long long dlo, long long dhi) {
    // True when no value was seen, as for coordinates when all the valid jobs are empty; both ends
    // then count as missed.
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
  range("side lengths", "side length", r.slo, r.shi, d.smin, sidetop(d));
  std::printf("  files with each feature:\n");
  for (int k = 0; k < reach::features; k++) {
    std::printf("  %6d  %s\n", r.have[k], feature[k]);
    if (!r.have[k]) missed.push_back(feature[k]);
  }
  std::string line;
  for (const std::string& m : missed) line += (line.empty() ? "" : ", ") + m;
  std::printf("not reached: %s\n", missed.empty() ? "nothing" : line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const cli c{tool, usage.c_str()};
  // Numbered from 0x100, above any single-character option. No branch below tests for skipped, so
  // those two options have no effect beyond using up their argument.
  enum { summarykey = 0x100, kattiskey, skipped };
  static const option own[] = {{"summary", no_argument, nullptr, summarykey},
                               {"kattis", no_argument, nullptr, kattiskey},
                               {"testset", required_argument, nullptr, skipped},
                               {"group", required_argument, nullptr, skipped},
                               {nullptr, 0, nullptr, 0}};
  std::vector<option> longs = joined({domainopts, own});
  domainargs args;
  bool kattis = false, wanted = false;
  for (int k, status; (k = nextopt(c, argc, argv, "", longs.data(), true, &status)) != optend;) {
    std::string why;
    if (k == optstop) return status;
    if (k == summarykey) wanted = true;
    if (k == kattiskey) kattis = true;
    // A domain option that was recognised but has a bad value leaves its reason in why, which is
    // fresh on each turn.
    if (k >= domainkey && args.take(k, optarg, &why) && !why.empty()) return wrongcall(c, why);
  }
  domain d;
  std::string why;
  // Runs after the loop, once all the domain options have been taken.
  if (!args.done(&d, &why)) return wrongcall(c, why);
  std::vector<const char*> files(argv + optind, argv + argc);
  if (files.empty()) files.push_back("-");

  reach r;
  int bad = 0, unread = 0;
  // A single file without --summary needs no search, so its verdict rests on the strict reader
  // alone.
  bool solving = wanted || files.size() > 1;
  for (const char* name : files) {
    bool piped = std::strcmp(name, "-") == 0;
    int fd = piped ? stdinjob() : openjob(name);
    if (fd < 0) {
      std::fprintf(stderr, "%s: %s: %s\n", tool, shown(name).c_str(), std::strerror(errno));
      unread++;
      continue;
    }
    int a, b;
    fault f;
    int v = strict(pullfd, &fd, d, &a, &b, &f);
    // Standard input is not closed here, only what openjob opened.
    if (!piped) closejob(fd);
    if (v == unreadable) {
      std::fprintf(stderr, "%s: %s: %s\n", tool, shown(name).c_str(), f.what.c_str());
      unread++;
    } else if (v == invalid) {
      std::fprintf(stderr, "%s: %s:%ld:%ld: %s\n", tool, shown(name).c_str(), f.line, f.col, f.what.c_str());
      bad++;
    } else if (solving && !add(r, a, b)) {
      std::fprintf(stderr, "%s: %s: out of memory\n", tool, shown(name).c_str());
      unread++;
    }
  }
  // With --summary the valid files are summed up even beside bad ones; otherwise one bad or unread
  // file among several suppresses the summary.
  if (wanted || (files.size() > 1 && !bad && !unread)) summary(r, d);
  // Flushed here so that a failed write, such as to a full disk, shows in the exit status.
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: standard output: %s\n", tool, std::strerror(errno));
    return 2;
  }
  // Unread files outrank invalid ones: one of each gives 2, with --kattis too.
  if (unread) return 2;
  if (bad) return kattis ? 43 : 3;
  return kattis ? 42 : 0;
}
