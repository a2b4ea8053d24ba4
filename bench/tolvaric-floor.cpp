// tolvaric-floor: only reads and parses tolvaric.in, as the solver does, and stops there: the
// floor that the solver's own run time is measured against.
#include <string>

#include "files.h"
#include "job.h"

static points job;
static jobfile in;

int main() {
  in.fd = openjob("tolvaric.in");
  int a, b;
  std::string why;
  int st = readjob(pullfd, &in, job, &a, &b, &why);
  closejob(in.fd);
  return st;
}
