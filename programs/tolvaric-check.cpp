// tolvaric-check: the checker of a contestant's answer, in testlib's calling convention or in
// Kattis's. Solves INPUT with the solver's reader and search, and says why an answer is right
// or wrong: the orientation, the rectangle and the points it covers.
//
// Exit status (testlib): 0 right, 1 wrong, 2 not one integer, 3 the jury at fault: INPUT not a
// job, ANSWER not the count, or a wrong call. With --kattis: 42 right, 43 wrong or not one
// integer, anything else the judge at fault.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "answer.h"
#include "cli.h"
#include "wholefile.h"
#include "points.h"
#include "files.h"
#include "job.h"
#include "placement.h"
#include "tree.h"

static const char usage[] =
    "Usage: tolvaric-check INPUT OUTPUT ANSWER [RESULT [-appes]]\n"
    "   or: tolvaric-check --kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT\n"
    "OUTPUT, the contestant's, must be one integer, white space around it allowed; with the\n"
    "Kattis flag space_change_sensitive, the integer and one line feed, byte for byte.\n"
    "RESULT gets the verdict's line; with -appes, testlib's XML result.\n"
    "--constraints_file FILE writes to FILE the bounds of a right count, 0 to the input's n, as\n"
    "BAPCtools reads them.\n";

namespace {

const cli c{"tolvaric-check", usage, 3};  // a wrong call must not pass for the contestant's fault
enum { right = 0, wrong = 1, form = 2, jury = 3 };
const char* const outcome[] = {"accepted", "wrong-answer", "presentation-error", "fail"};
const char* const words[] = {"ok ", "wrong answer: ", "wrong output format: ", "fail: "};  // a verdict's line begins so

std::string xml(const std::string& s) {
  std::string t;
  for (char ch : s) t += ch == '&' ? "&amp;" : ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : ch == '"' ? "&quot;" : std::string(1, ch);
  return t;
}

// A verdict, decided whole before any form of it is written.
struct verdict {
  int status;
  std::string msg;  // after the verdict's words
};

// One file that should hold one integer, as read: whether the read went through (else err),
// and whether it held one (value), else what it held instead (bad).
struct integer {
  const char* name;
  bool read = false;
  int err = 0;
  bool ok = false;
  long long value = 0;
  std::string bad;
};

integer readinteger(const char* name, bool exact) {
  integer v;
  v.name = name;
  answer a;
  a.exact = exact;
  v.read = readanswer(name, &a);
  v.err = errno;
  v.ok = v.read && a.done(&v.value, &v.bad);
  return v;
}

// The verdict on the contestant's output against the jury's answer and INPUT's count: the
// jury's faults first, but under Kattis an output that is not read is the judge's and one that
// is malformed the contestant's, whatever the jury holds, as Kattis tools check answers.
verdict decide(const integer& ans, const integer& output, int count, const char* input, bool kattis, bool exact) {
  std::string malformed = "expected one integer" + std::string(exact ? " and one line feed" : "") + ", found " + output.bad;
  if (!output.read && kattis) return {jury, filelabel(output.name) + ": " + std::strerror(output.err)};
  if (kattis && !output.ok) return {form, malformed};
  if (!ans.read) return {jury, std::string(ans.name) + ": " + std::strerror(ans.err)};
  if (!ans.ok) return {jury, "the jury's answer is not one integer: found " + ans.bad};
  if (ans.value != count)
    return {jury, "the jury's answer " + std::to_string(ans.value) + " is not the count " + std::to_string(count) + " of " + input};
  if (!output.read) return {form, std::string(output.name) + ": " + std::strerror(output.err)};
  if (!output.ok) return {form, malformed};
  if (output.value != count) return {wrong, "expected " + std::to_string(count) + ", found " + std::to_string(output.value)};
  return {right, std::to_string(count)};
}

// The forms of a verdict: its line, as standard error and the plain result file hold it, and
// testlib's -appes result file, whose outcome names the verdict and whose body is the message.
std::string line(const verdict& v) { return words[v.status] + v.msg + "\n"; }
std::string appesfile(const verdict& v) {
  return std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"") + outcome[v.status] +
         "\">" + xml(v.msg) + "</result>\n";
}

}  // namespace

int toolmain(int argc, char** argv) {
  // testlib's -appes stands last, after RESULT: a word of its own, not letters of options.
  bool appes = argc > 1 && (std::strcmp(argv[argc - 1], "-appes") == 0 || std::strcmp(argv[argc - 1], "-APPES") == 0);
  argc -= appes;
  enum { kattiskey = 0x100, skipped, constraintskey };
  static const option longs[] = {{"kattis", no_argument, nullptr, kattiskey},
                                 {"constraints_file", required_argument, nullptr, constraintskey},
                                 {"testset", required_argument, nullptr, skipped},
                                 {"group", required_argument, nullptr, skipped},
                                 {nullptr, 0, nullptr, 0}};
  bool kattis = false;
  const char* bounds = nullptr;
  for (int k, status; (k = nextopt(c, argc, argv, "", longs, true, &status)) != optend;) {
    if (k == optstop) return status;
    kattis |= k == kattiskey;
    if (k == constraintskey) bounds = optarg;
  }
  std::vector<const char*> args(argv + optind, argv + argc);
  // Kattis passes flags of its own after FEEDBACK_DIR.
  bool fits = kattis ? args.size() >= 3 && !appes : args.size() == 4 || (args.size() == 3 && !appes);
  if (!fits) return wrongcall(c, appes ? "-appes goes after RESULT" : "needs INPUT, OUTPUT and ANSWER");
  const char* input = args[0];
  const char* output = kattis ? "-" : args[1];
  const char* answerfile = kattis ? args[1] : args[2];
  bool exact = false;
  for (size_t i = 3; kattis && i < args.size(); i++) exact |= std::strcmp(args[i], "space_change_sensitive") == 0;
  if (kattis && !*args[2]) return wrongcall(c, "FEEDBACK_DIR is empty");
  std::string report = kattis ? std::string(args[2]) + "/judgemessage.txt" : args.size() == 4 ? args[3] : "";
  // Neither file that the checker writes may be one that it reads.
  for (const std::string& written : {report, std::string(bounds ? bounds : "")}) {
    if (written.empty()) continue;
    for (const char* f : {input, output, answerfile})
      if (std::strcmp(f, "-") == 0 ? samefd(0, written.c_str()) : samefile(f, written.c_str()))
        return wrongcall(c, written + " is " + filelabel(f) + ": it would be written over");
  }

  verdict v;
  static jobfile in;
  in.fd = openjob(input);
  int a, b;
  std::string why;
  static points job;  // a few MB each, and one for the process
  static workspace ws;
  int st = in.fd < 0 ? failed : readjob(pullfd, &in, job, &a, &b, &why);
  if (in.fd < 0) why = std::strerror(errno);
  closejob(in.fd);
  if (st == solved && !prepare(job, ws)) st = failed, why = "out of memory";
  if (st != solved) {
    v = {jury, std::string(input) + ": " + why};
  } else {
    static tree t;
    placement p = bestplace(job, a, b, t);
    integer ans = readinteger(answerfile, false), out = readinteger(output, exact);
    v = decide(ans, out, p.count, input, kattis, exact);
    if (v.status == right && bounds) {
      // BAPCtools' bounds of a value, as it reads them: the count c, 0 <= c <= n.
      char line[100];
      std::snprintf(line, sizeof line, "answer c %d %d %d %d 0 %d\n", p.count == 0, p.count == job.n, p.count, p.count, job.n);
      if (int e = writeall(bounds, line)) return complain(c, bounds, std::strerror(e), jury);
    }
    if (v.status != jury && p.count > 0) v.msg += "; " + along(p, a, b) + ": " + where(job, p, 5);
  }
  std::fputs(line(v).c_str(), stderr);
  if (!report.empty())
    if (int e = writeall(report.c_str(), appes ? appesfile(v) : line(v))) return complain(c, report, std::strerror(e), jury);
  if (kattis && v.status != jury) return v.status == right ? 42 : 43;
  return v.status;
}

int main(int argc, char** argv) { return guarded("tolvaric-check", jury, toolmain, argc, argv); }
