// tolvaric: reads the job in tolvaric.in and writes to tolvaric.out the largest number of its
// points that one closed a-by-b rectangle, in either orientation, covers.
// Exit status: 0 with a result, 1 for a refused job, 2 when the job cannot be read, the result
// cannot be written or memory runs out; every failure says why on standard error, in one line.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "files.h"
#include "job.h"

static int fail(const char* what, const char* why, int status) {
  std::fprintf(stderr, "tolvaric: %s: %s\n", what, why);
  return status;
}

int main() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);  // a result file that is a pipe without a reader: EPIPE, reported
#endif
  // Writing the result would destroy the job, or create the job file through a link.
  if (samefile("tolvaric.in", "tolvaric.out")) return fail("tolvaric.out", "is the same file as tolvaric.in", 2);
  // Created, or emptied, before the job is read: a job that gets no result leaves it empty.
  FILE* out = std::fopen("tolvaric.out", "w");
  if (!out) return fail("tolvaric.out", std::strerror(errno), 2);
  static jobfile in;
  in.fd = openjob("tolvaric.in");
  if (in.fd == cannotopen) {
    int e = errno;
    std::fclose(out);
    return fail("tolvaric.in", std::strerror(e), 2);
  }
  int res = 0;
  std::string why;
  why.reserve(128);  // a message about memory that ran out must not need more of it
  int st = solve(pullfd, &in, &res, &why);
  closejob(in.fd);
  if (st != solved) {
    std::fclose(out);
    return fail("tolvaric.in", why.c_str(), st);
  }
  errno = 0;
  bool wrote = std::fprintf(out, "%d\n", res) > 0;
  if (std::fclose(out) != 0 || !wrote) return fail("tolvaric.out", errno ? std::strerror(errno) : "write failed", 2);
  return 0;
}
