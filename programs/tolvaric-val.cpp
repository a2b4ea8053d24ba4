// tolvaric-val: the strict validator of test files. Checks each FILE, or standard input, for the
// one canonical form of a job within the domain in force, and says what a valid set reaches.
// Exit status: 0 all valid, 3 any invalid (42 and 43 with --kattis), 2 a wrong call or a file
// that cannot be read.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "wholefile.h"
#include "points.h"
#include "files.h"
#include "job.h"
#include "reach.h"
#include "val.h"

// Made in main, where a lack of memory is told as any other.
static std::string usagetext() {
  return std::string(
    "Usage: tolvaric-val [OPTIONS] [FILE...]\n"
    "Checks each FILE, or standard input (no FILE, or -), for a job in the strict format.\n") +
    domainusage +
    "  --summary                 what the valid files reach (also given for two or more valid files)\n"
    "  --kattis                  exit 42 for valid, 43 for invalid\n"
    "  --constraints_file FILE   write to FILE, as BAPCtools reads it, each bounded value's bounds\n"
    "                            and the least and largest values that the valid files hold\n"
    "  --testset S, --group G    accepted and ignored\n";
}

static const char tool[] = "tolvaric-val";

// The least and largest of each bounded value over the valid files, for --constraints_file.
enum { countvalue, xvalue, yvalue, avalue, bvalue, nvalues };
struct seen {
  long long lo = LLONG_MAX, hi = LLONG_MIN;
  void add(long long v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};

// Adds the valid job that the reader left in p.
static void note(seen* v, const points& p, int a, int b) {
  v[countvalue].add(p.n);
  for (int i = 0; i < p.n; i++) v[xvalue].add(p.x[i]), v[yvalue].add(p.y[i]);
  v[avalue].add(a), v[bvalue].add(b);
}

// One line a value that the files held: LOC NAME HAS_LOW HAS_HIGH VMIN VMAX LOW HIGH, where a
// bound counts as reached at the most that the domain lets a file hold.
static bool writebounds(const char* path, const seen* v, const domain& d) {
  const char* names[nvalues] = {"n", "x", "y", "a", "b"};
  const long long low[nvalues] = {d.nmin, d.cmin, d.cmin, d.smin, d.smin};
  const long long high[nvalues] = {d.nmax, d.cmax, d.cmax, d.smax, d.smax};
  // Where the sums and the product bind, the most that a file can hold, as the summary has it.
  long long top = coordtop(d, d.smin, d.smin), side = sidetop(d);
  const long long reachable[nvalues] = {d.nmax, top, top, side, side};
  std::string text;
  for (int k = 0; k < nvalues; k++) {
    if (v[k].lo > v[k].hi) continue;
    char line[200];
    std::snprintf(line, sizeof line, "%s %s %d %d %lld %lld %lld %lld\n", names[k], names[k], v[k].lo == low[k],
                  v[k].hi >= reachable[k], v[k].lo, v[k].hi, low[k], high[k]);
    text += line;
  }
  if (text.empty()) return true;  // no valid file: a file from an earlier run stays as it was
  int e = writeall(path, text);
  return e == 0 || (errno = e, false);
}

// One file's outcome, kept in order and said once all are known.
struct checked {
  std::string file;  // as messages name it
  int verdict;       // valid, invalid or unreadable
  fault f;           // where invalid, with its place; where unreadable, why
};

// The outcomes in GCC's shape on standard error: one line for each file that is not valid.
static void render(const cli& c, const std::vector<checked>& all) {
  for (const checked& k : all) {
    if (k.verdict == invalid)
      complain(c, k.file + ":" + std::to_string(k.f.line) + ":" + std::to_string(k.f.col), k.f.what, 1);
    else if (k.verdict == unreadable)
      complain(c, k.file, k.f.what, 2);
  }
}

int toolmain(int argc, char** argv) {
  const std::string usage = usagetext();
  const cli c{tool, usage.c_str()};
  enum { summarykey = 0x100, kattiskey, skipped, constraintskey };
  static const option own[] = {{"summary", no_argument, nullptr, summarykey},
                               {"kattis", no_argument, nullptr, kattiskey},
                               {"testset", required_argument, nullptr, skipped},
                               {"group", required_argument, nullptr, skipped},
                               {"constraints_file", required_argument, nullptr, constraintskey},
                               {nullptr, 0, nullptr, 0}};
  std::vector<option> longs = joined({domainopts, own});
  domainargs args;
  bool kattis = false, wanted = false;
  const char* bounds = nullptr;
  for (int k, status; (k = nextopt(c, argc, argv, "", longs.data(), true, &status)) != optend;) {
    std::string why;
    if (k == optstop) return status;
    if (k == summarykey) wanted = true;
    if (k == kattiskey) kattis = true;
    if (k == constraintskey) bounds = optarg;
    if (k >= domainkey && args.take(k, optarg, &why) && !why.empty()) return wrongcall(c, why);
  }
  domain d;
  std::string why;
  if (!args.done(&d, &why)) return wrongcall(c, why);
  std::vector<const char*> files(argv + optind, argv + argc);
  if (files.empty()) files.push_back("-");
  for (const char* f : files)
    if (bounds && (std::strcmp(f, "-") == 0 ? samefd(0, bounds) : samefile(f, bounds)))
      return wrongcall(c, std::string(bounds) + " is " + filelabel(f) + ": it would be written over");

  static points job;  // a few MB each: not on the stack
  static workspace ws;
  static jobfile in;
  reach r;
  seen vals[nvalues];
  std::vector<checked> all;
  bool solving = wanted || files.size() > 1;
  for (const char* name : files) {
    bool piped = std::strcmp(name, "-") == 0;
    checked k{filelabel(name), unreadable, {}};
    in.fd = piped ? stdinjob() : openjob(name);
    if (in.fd < 0) {
      k.f.what = std::strerror(errno);
      all.push_back(k);
      continue;
    }
    int a, b;
    k.verdict = strict(pullfd, &in, d, job, &a, &b, &k.f);
    if (!piped) closejob(in.fd);
    if (k.verdict == valid) {
      note(vals, job, a, b);
      if (solving && !r.add(job, ws, a, b)) k.verdict = unreadable, k.f.what = "out of memory";
    }
    all.push_back(k);
  }
  render(c, all);
  int bad = 0, unread = 0;
  for (const checked& k : all) bad += k.verdict == invalid, unread += k.verdict == unreadable;
  if (bounds && !writebounds(bounds, vals, d)) return complain(c, bounds, std::strerror(errno), 2);
  if (wanted || (files.size() > 1 && !bad && !unread)) std::fputs(summary(r, d).c_str(), stdout);
  if (std::fflush(stdout) != 0) return complain(c, "standard output", std::strerror(errno), 2);
  if (unread) return 2;
  if (bad) return kattis ? 43 : 3;
  return kattis ? 42 : 0;
}

int main(int argc, char** argv) { return guarded(tool, 2, toolmain, argc, argv); }
