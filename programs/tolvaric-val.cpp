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
#include "reach.h"
#include "val.h"

static const std::string usage = std::string(
    "Usage: tolvaric-val [OPTIONS] [FILE...]\n"
    "Checks each FILE, or standard input (no FILE, or -), for a job in the strict format.\n") +
    domainusage +
    "  --summary                 what the valid files reach (also given for two or more valid files)\n"
    "  --kattis                  exit 42 for valid, 43 for invalid\n"
    "  --testset S, --group G    accepted and ignored\n";

static const char tool[] = "tolvaric-val";

int main(int argc, char** argv) {
  const cli c{tool, usage.c_str()};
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
    if (k >= domainkey && args.take(k, optarg, &why) && !why.empty()) return wrongcall(c, why);
  }
  domain d;
  std::string why;
  if (!args.done(&d, &why)) return wrongcall(c, why);
  std::vector<const char*> files(argv + optind, argv + argc);
  if (files.empty()) files.push_back("-");

  reach r;
  int bad = 0, unread = 0;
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
    if (!piped) closejob(fd);
    if (v == unreadable) {
      std::fprintf(stderr, "%s: %s: %s\n", tool, shown(name).c_str(), f.what.c_str());
      unread++;
    } else if (v == invalid) {
      std::fprintf(stderr, "%s: %s:%ld:%ld: %s\n", tool, shown(name).c_str(), f.line, f.col, f.what.c_str());
      bad++;
    } else if (solving && !r.add(a, b)) {
      std::fprintf(stderr, "%s: %s: out of memory\n", tool, shown(name).c_str());
      unread++;
    }
  }
  if (wanted || (files.size() > 1 && !bad && !unread)) std::fputs(summary(r, d).c_str(), stdout);
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: standard output: %s\n", tool, std::strerror(errno));
    return 2;
  }
  if (unread) return 2;
  if (bad) return kattis ? 43 : 3;
  return kattis ? 42 : 0;
}
