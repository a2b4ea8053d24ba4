// tolvaric-check: the checker of a contestant's answer, in testlib's calling convention or in
// Kattis's. Solves INPUT with the solver's reader and search, and says why an answer is right
// or wrong: the orientation, the rectangle and the points it covers.
//
// Exit status (testlib): 0 right, 1 wrong, 2 not one integer, 3 the jury at fault: INPUT not a
// job, ANSWER not the count, or a wrong call. With --kattis: 42 right, 43 wrong or not one
// integer, 3 the jury at fault.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "answer.h"
#include "cli.h"
#include "coverage.h"
#include "files.h"
#include "job.h"
#include "placement.h"

static const char usage[] =
    "usage: tolvaric-check INPUT OUTPUT ANSWER [REPORT]\n"
    "       tolvaric-check --kattis INPUT ANSWER FEEDBACK_DIR < OUTPUT\n"
    "OUTPUT, the contestant's, must be one integer, white space around it allowed.\n";

namespace {

const char tool[] = "tolvaric-check";
enum { right = 0, wrong = 1, form = 2, jury = 3 };

// The bytes of a file, or of standard input for "-": at most cap of them, *more set when there
// were more. False with errno set when it cannot be read.
bool slurp(const char* name, std::string* s, size_t cap, bool* more) {
  bool piped = std::strcmp(name, "-") == 0;
  int fd = piped ? stdinjob() : openjob(name);
  if (fd < 0) return false;
  const char* c;
  long m = 0;
  *more = false;
  while (!*more && (m = pullfd(&fd, &c)) > 0) {
    size_t keep = std::min((size_t)m, cap - s->size());
    s->append(c, keep);
    *more = keep < (size_t)m;
  }
  int e = errno;
  if (!piped) closejob(fd);
  errno = e;
  return m >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (asked(argc, argv, tool, usage)) return 0;
  bool kattis = argc > 1 && std::strcmp(argv[1], "--kattis") == 0;
  // Kattis may pass flags of its own after FEEDBACK_DIR; they are not ours.
  if (kattis ? argc < 5 : argc != 4 && argc != 5) {
    wrongcall(tool, "needs INPUT, OUTPUT and ANSWER", usage);
    return jury;  // a checker called wrongly must not pass for the contestant's fault
  }
  const char* input = argv[kattis + 1];
  const char* output = kattis ? "-" : argv[2];
  const char* answer = argv[3];
  std::string report = kattis ? std::string(argv[4]) + "/judgemessage.txt" : argc == 5 ? argv[4] : "";

  int status = right;
  std::string line;
  int fd = openjob(input);
  int a, b;
  std::string why;
  int st = fd < 0 ? failed : readjob(pullfd, &fd, &a, &b, &why);
  if (fd < 0) why = std::strerror(errno);
  closejob(fd);
  placement p;
  if (st == solved && !prepare()) st = failed, why = "out of memory";
  if (st != solved) {
    status = jury;
    line = std::string("fail: ") + input + ": " + why;
  } else {
    p = bestplace(a, b);
    std::string ans, out, bad;
    bool more;
    long long jv = 0, ov = 0;
    if (!slurp(answer, &ans, 1 << 20, &more)) {
      status = jury, line = std::string("fail: ") + answer + ": " + std::strerror(errno);
    } else if (more || !oneinteger(ans, &jv, &bad)) {
      status = jury, line = "fail: the jury's answer is not one integer: found " + (more ? "over 1 MiB" : bad);
    } else if (jv != p.count) {
      status = jury, line = "fail: the jury's answer " + std::to_string(jv) + " is not the count " +
                            std::to_string(p.count) + " of " + input;
    } else if (!slurp(output, &out, 1 << 20, &more)) {
      status = form, line = std::string("wrong output format: ") + output + ": " + std::strerror(errno);
    } else if (more || !oneinteger(out, &ov, &bad)) {
      status = form, line = "wrong output format: expected one integer, found " + (more ? "over 1 MiB" : bad);
    } else if (ov != p.count) {
      status = wrong, line = "wrong answer: expected " + std::to_string(p.count) + ", found " + std::to_string(ov);
    } else {
      line = "ok " + std::to_string(p.count);
    }
    if (status != jury && p.count > 0) line += "; " + along(p, a, b) + ": " + where(p, 5);
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  if (!report.empty()) {
    FILE* f = std::fopen(report.c_str(), "w");
    bool ok = f && std::fprintf(f, "%s\n", line.c_str()) > 0;
    if (!f || std::fclose(f) != 0 || !ok) {
      std::fprintf(stderr, "%s: %s: %s\n", tool, report.c_str(), std::strerror(errno));
      return jury;
    }
  }
  if (kattis && status != jury) return status == right ? 42 : 43;
  return status;
}
