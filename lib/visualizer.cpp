// The input visualizer of a 2025-09 package: bt runs it as `tolvaric-visualizer IN ANS` in a
// folder of its own and keeps the testcase.svg that it writes there beside the test, the
// picture that tolvaric-show --svg draws of the job and its best rectangle. Exit status: 0
// drawn, 1 a job that is refused or an answer that is not the job's count, 2 a file that
// cannot be read or written.
#include <cstdio>
#include <cstring>
#include <string>

#include "wholefile.h"
#include "points.h"
#include "job.h"
#include "picture.h"
#include "placement.h"
#include "tree.h"

namespace {

int fail(const std::string& what, const std::string& why, int status) {
  std::fprintf(stderr, "tolvaric-visualizer: %s: %s\n", what.c_str(), why.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return fail("usage", "tolvaric-visualizer IN ANS, writing testcase.svg", 2);
  std::string text, ans, why;
  if (int e = readall(argv[1], &text)) return fail(argv[1], std::strerror(e), 2);
  if (int e = readall(argv[2], &ans)) return fail(argv[2], std::strerror(e), 2);
  static points pts;  // each a few MB: not on the stack
  static workspace ws;
  static tree t;
  int a, b;
  int st = readjob(text.data(), text.size(), pts, &a, &b, &why);
  if (st != solved) return fail(argv[1], why, 1);
  if (!prepare(pts, ws)) return fail(argv[1], "out of memory", 2);
  placement p = bestplace(pts, a, b, t);
  // A picture of another count than the answer's would mislead whoever reads them together.
  std::string count = std::to_string(p.count);
  if (ans != count + "\n" && ans != count)
    return fail(argv[2], "the answer is not " + count + ", the job's count", 1);
  if (int e = writeall("testcase.svg", picture(pts, p, a, b))) return fail("testcase.svg", std::strerror(e), 2);
  return 0;
}
