// tolvaric-floor: only reads and parses tolvaric.in, as the solver does, and stops there: the
// floor that the solver's own run time is measured against.
#include <string>

#include "job.h"

int main() {
  std::string job = readfile("tolvaric.in");
  int a, b;
  std::string why;
  return readjob(job.data(), job.size(), &a, &b, &why);
}
