// tolvaric-gen: writes a job, the same one for the same settings, to standard output or a file.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cli.h"
#include "wholefile.h"
#include "gen.h"
#include "testset.h"

// The usage, its shapes read from their rows.
std::string usage() {
  std::string list;
  // In --shape's own column, so that help2man sets them as its text, not as options.
  for (int k = 0; k < nshapes; k++)
    list += std::string(28, ' ') + shapes[k].name + ": " + shapes[k].help + (k + 1 < nshapes ? ";\n" : "\n");
  return std::string("Usage: tolvaric-gen [OPTIONS] [DOMAIN OPTIONS]\n"
                     "   or: tolvaric-gen --case NAME [--seed S] [DOMAIN OPTIONS]\n"
                     "Writes a job within the domain, the default one of tolvaric-val unless narrowed or widened.\n"
                     "Options:\n"
                     "  -n COUNT                  the points, 1000 by default\n"
                     "  --lo L, --hi H            the range of both coordinates, -100000000 to 100000000 by default\n"
                     "  -a A, -b B                the side lengths, 1000 and 3000 by default\n"
                     "  --shape SHAPE             the points' shape, ") +
         shapes[0].name + " by default, one of:\n" + list +
         "  --lines K                 the distinct x of columns, or y of rows, 300 by default\n"
         "  --clusters K              the centres of clustered and gaussian, 50 by default\n"
         "  --spread S                their spread, the range over 200 for clustered, over 100 for gaussian\n"
         "  --seed S                  the seed, 1 by default\n"
         "  -o FILE                   the job's file, standard output by default\n"
         "  --case NAME               the test of that name from tolvaric-package's set\n"
         "Domain options:\n" +
         domainusage +
    "A seed is any text: a whole number as it stands, other text hashed; --seed random draws one\n"
    "and prints it on standard error. -o - is standard output, the default.\n"
    "--case NAME writes the test of that name from tolvaric-package's set, as the package has it;\n"
    "--case list lists them.\n";
}

// Options are read in one pass, clashes between them are looked for after it, then the domain is
// settled, and the whole job is built as text before the output is touched. So a wrong call, or a
// job that the domain cannot hold, returns before -o's file is written.
int toolmain(int argc, char** argv) {
  // c is given a pointer into this string's buffer, so text is made before c and, being static,
  // stays in place for the whole run.
  static const std::string text = usage();
  const cli c{"tolvaric-gen", text.c_str()};
  // Keys start at 256, above every one-byte option letter, so that k can hold a letter such as 'o'
  // or one of these without a clash.
  enum { seedkey = 0x100, casekey };
  static const option own[] = {{"seed", required_argument, nullptr, seedkey},
                               {"case", required_argument, nullptr, casekey},
                               {nullptr, 0, nullptr, 0}};
  std::vector<option> longs = joined({genopts, domainopts, own});
  genspec g;
  domainargs args;
  const char* out = nullptr;
  const char* named = nullptr;
  bool shaped = false;  // a setting of the shape, which --case leaves no room for
  const std::string shorts = std::string(genshorts) + "o:";
  for (int k, status; (k = nextopt(c, argc, argv, shorts.c_str(), longs.data(), true, &status)) != optend;) {
    std::string why;
    if (k == optstop) return status;
    if (k == 'o') {
      // A null out stands for standard output from here on. An empty name is not null, so it still
      // counts as a file's name.
      out = std::strcmp(optarg, "-") == 0 ? nullptr : optarg;
    } else if (k == seedkey && std::strcmp(optarg, "random") == 0) {
      std::random_device rd;  // bt ignore: a drawn seed is printed, so its job can be made again
      // Shifts bind tighter than ^, so one draw fills the upper 32 bits, the other the lower, and
      // the clock is mixed over both: draws of 1 and 2 give 0x100000002 before the clock.
      g.seed = (uint64_t)rd() << 32 ^ rd() ^ (uint64_t)std::chrono::steady_clock::now().time_since_epoch().count();
      std::fprintf(stderr, "%s: --seed %llu\n", c.tool, (unsigned long long)g.seed);
    } else if (k == seedkey) {
      g.seed = seedof(optarg);
    } else if (k == casekey) {
      named = optarg;
    } else if (genoption(k, optarg, &g, &why)) {
      // --seed is handled above and does not set this, which is why --case accepts a seed.
      shaped = true;
    } else {
      // What no branch above took comes from domainopts, the one table of longs left.
      args.take(k, optarg, &why);
    }
    // One check serves every branch: why is fresh for each option, and a bad value leaves its
    // reason there.
    if (!why.empty()) return wrongcall(c, why);
  }
  if (optind < argc) return wrongcall(c, std::string("unexpected ") + argv[optind]);
  // Tested after the loop, so the order of the two options on the command line does not matter.
  if (named && shaped) return wrongcall(c, "--case takes no settings of the shape");
  // Answered before args.done, so the listing does not wait on the domain options making a domain.
  if (named && std::strcmp(named, "list") == 0) {
    int wide = 0;
    for (int k = 0; k < ncases; k++) wide = std::max(wide, (int)std::strlen(cases[k].name));
    // The * takes its width as an int: with a longest name of 9, a name of 5 gets 4 blanks of
    // padding, then the two that part the columns.
    for (int k = 0; k < ncases; k++) std::printf("%-*s  %s\n", wide, cases[k].name, cases[k].what);
    return 0;
  }
  domain d;
  std::string why;
  std::string job;
  if (!args.done(&d, &why)) return wrongcall(c, why);
  if (named) {
    // A negative k means no such name, and is refused before it can serve as an index.
    int k = casenamed(named);
    testjob t;
    if (k < 0) return wrongcall(c, std::string("no case ") + named + " (--case list lists them)");
    if (!makecase(k, d, g.seed, &t, &why)) return wrongcall(c, std::string(named) + " cannot be made in the domain: " + why);
    job = jobtext(t.pts, t.a, t.b);
  } else {
    std::vector<std::pair<int, int>> pts;
    // genfit gets g by pointer and runs first; genpoints and the sides written below then use g as
    // genfit leaves it.
    if (!genfit(&g, d, &why) || !genpoints(g, &pts, &why)) return wrongcall(c, why);
    job = jobtext(pts, g.a, g.b);
  }
  // e is 0 on success, else an errno value that strerror can word.
  if (int e = out ? writeall(out, job) : putall(stdout, job)) {
    // Named as GNU's tools name a file, '' for an empty name.
    std::string name = !out ? "standard output" : *out ? out : "''";
    return complain(c, name, std::strerror(e), 2);
  }
  return 0;
}

int main(int argc, char** argv) { return guarded("tolvaric-gen", 2, toolmain, argc, argv); }
