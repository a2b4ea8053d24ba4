// tolvaric: reads the job in tolvaric.in and writes to tolvaric.out the largest number of its
// points that one closed a-by-b rectangle, in either orientation, covers.
// Exit status: 0 with a result, 1 for a refused job, 2 when the result cannot be written or
// memory runs out; every failure says why on standard error, in one line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "job.h"

static int fail(const char* what, const std::string& why, int status) {
  std::fprintf(stderr, "tolvaric: %s: %s\n", what, why.c_str());
  return status;
}

int main() {
  // Created, or emptied, before the job is read: a refused job leaves it empty.
  FILE* out = std::fopen("tolvaric.out", "w");
  if (!out) return fail("tolvaric.out", std::strerror(errno), 2);
  std::string job = readfile("tolvaric.in");  // missing or unreadable: no job
  int res = 0;
  std::string why;
  int st = solve(job.data(), job.size(), &res, &why);
  if (st != solved) {
    std::fclose(out);
    return fail("tolvaric.in", why, st);
  }
  errno = 0;
  bool wrote = std::fprintf(out, "%d\n", res) > 0;
  if (std::fclose(out) != 0 || !wrote) return fail("tolvaric.out", errno ? std::strerror(errno) : "write failed", 2);
  return 0;
}
