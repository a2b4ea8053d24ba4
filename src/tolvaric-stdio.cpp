// tolvaric-stdio: the solver as judges run it, reading the job on standard input and writing
// the count on standard output. The statuses and messages are those of tolvaric.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files.h"
#include "job.h"

int main() {
  static jobfile in;
  in.fd = stdinjob();
  int res = 0;
  std::string why;
  why.reserve(128);  // a message about memory that ran out must not need more of it
  int st = solve(pullfd, &in, &res, &why);
  if (st != solved) {
    std::fprintf(stderr, "tolvaric: <stdin>: %s\n", why.c_str());
    return st;
  }
  errno = 0;
  bool wrote = std::printf("%d\n", res) > 0;
  if (std::fclose(stdout) != 0 || !wrote) {
    std::fprintf(stderr, "tolvaric: standard output: %s\n", errno ? std::strerror(errno) : "write failed");
    return 2;
  }
  return 0;
}
