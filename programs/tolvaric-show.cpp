// tolvaric-show: where the best rectangle of a job lies. Reads the job with the solver's own
// reader, finds one placement that covers the solver's count, checks it by a direct count, and
// prints it; with --svg it also draws the job and the placement.
//
// usage: tolvaric-show [JOB] [--svg FILE]
// The first line is "COUNT X0 Y0 X1 Y1", the closed rectangle's lower-left and upper-right
// corners, or "0" alone for a job without points; lines for people follow. Exit status: 0 shown,
// 1 a refused job, 2 a file that cannot be read or written (or a wrong call), 3 a placement
// whose direct count differs from the tree's.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli.h"
#include "wholefile.h"
#include "points.h"
#include "files.h"
#include "job.h"
#include "picture.h"
#include "placement.h"
#include "tree.h"

static const char usage[] =
    "Usage: tolvaric-show [JOB] [--svg FILE]\n"
    "JOB is tolvaric.in when none is given, and - is standard input.\n";

int toolmain(int argc, char** argv) {
  const cli c{"tolvaric-show", usage};
  static const option longs[] = {{"svg", required_argument, nullptr, 0x100}, {nullptr, 0, nullptr, 0}};
  const char* pic = nullptr;
  for (int k, status; (k = nextopt(c, argc, argv, "", longs, true, &status)) != optend;) {
    if (k == optstop) return status;
    pic = optarg;
  }
  if (argc - optind > 1) return wrongcall(c, std::string("unexpected ") + argv[optind + 1]);
  const char* job = optind < argc ? argv[optind] : nullptr;
  // As the solver: a missing tolvaric.in is a job without points. A file named is wanted.
  const char* name = job ? job : "tolvaric.in";
  bool piped = job && std::strcmp(job, "-") == 0;
  std::string label = filelabel(name);
  static jobfile in;
  in.fd = piped ? stdinjob() : openjob(name);
  if (in.fd == cannotopen || (in.fd < 0 && job)) return complain(c, label, std::strerror(errno), 2);
  if (pic && (piped ? samefd(0, pic) : samefile(name, pic)))  // drawing would destroy the job
    return complain(c, pic, "is the same file as " + label, 2);
  int a, b;
  std::string why;
  static points pts;  // a few MB each: not on the stack
  static workspace ws;
  int st = readjob(pullfd, &in, pts, &a, &b, &why);
  closejob(in.fd);
  if (st != solved) return complain(c, label, why, st);
  if (!prepare(pts, ws)) return complain(c, label, "out of memory", 2);

  static tree t;
  placement p = bestplace(pts, a, b, t);
  if (p.count > 0 && p.direct != p.count) {
    std::string d = "the tree counts " + std::to_string(p.count) + ", the rectangle holds " + std::to_string(p.direct);
    return complain(c, label, d, 3);
  }
  std::fputs(shown(pts, p, a, b).c_str(), stdout);
  if (std::fflush(stdout) != 0) return complain(c, "standard output", std::strerror(errno), 2);

  if (pts.n == 0 && (piped || !emptysides(name, &a, &b))) a = b = -1;  // the reader stops at the count
  if (pic)
    if (int e = writeall(pic, picture(pts, p, a, b))) return complain(c, pic, std::strerror(e), 2);
  return 0;
}

int main(int argc, char** argv) { return guarded("tolvaric-show", 2, toolmain, argc, argv); }
