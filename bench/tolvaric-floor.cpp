// tolvaric-floor: only reads and parses tolvaric.in, as the solver does, and stops there: the
// floor that the solver's own run time is measured against.
#include <string>

#include "files.h"
#include "job.h"

static points job;

int main() {
  int in = openjob("tolvaric.in");
  int a, b;
  std::string why;
  int st = readjob(pullfd, &in, job, &a, &b, &why);
  closejob(in);
  return st;
}
