// tolvaric-check as a process: its verdicts, Kattis's codes and flags, testlib's result file,
// the placement it names, and the jury's files that it never writes over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers.h"
#include "proc.h"

namespace {

const std::string check = inkit("tolvaric-check", TOLVARIC_CHECK);
const std::string example = slurp(fs::path(TOLVARIC_EXAMPLES) / "tolvaric.in");

// A scratch folder with the example as the checker's input, "in".
struct Judged : Scratch {
  Judged() { spit(work / "in", example); }
};

// The checker as Kattis runs it, on the files in and ans of s's folder, with the output on
// standard input and a feedback folder, fb, made here.
Outcome kattis(Scratch& s, const std::vector<std::string>& flags = {}) {
  fs::create_directories(s.work / "fb");
  std::vector<std::string> argv = {check, "--kattis", "in", "ans", "fb"};
  argv.insert(argv.end(), flags.begin(), flags.end());
  return launch(s, argv);
}

struct CheckCase : named {
  std::string output, answer;
  int status, kattis;  // -1: not run with --kattis
  std::string verdict;  // the start of the one line
};

class Check : public testing::TestWithParam<CheckCase> {};

TEST_P(Check, VerdictAndKattisCode) {
  const CheckCase& c = GetParam();
  Judged s;
  spit(s.work / "out", c.output);
  spit(s.work / "ans", c.answer);
  Outcome o = launch(s, {check, "in", "out", "ans", "report"});
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.err.rfind(c.verdict, 0), 0u) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  EXPECT_EQ(slurp(s.work / "report"), o.err);
  spit(s.root / "stdin", c.output);
  Outcome k = kattis(s, {"case_sensitive"});
  EXPECT_EQ(k.status, c.kattis);
  EXPECT_EQ(slurp(s.work / "fb" / "judgemessage.txt"), o.err);
}

const std::string where = "; b = 2 along x, a = 4 along y: (10, 20)-(12, 24) covers (10, 20) (10, 23) (11, 21) "
                          "(11, 22) (11, 24) and 2 more\n";

INSTANTIATE_TEST_SUITE_P(
    Verdicts, Check,
    testing::Values(CheckCase{"Right", "7\n", "7\n", 0, 42, "ok 7" + where},
                    CheckCase{"RightWithWhiteSpace", " \t7 \r\n\n", "7", 0, 42, "ok 7" + where},
                    CheckCase{"Wrong", "6\n", "7\n", 1, 43, "wrong answer: expected 7, found 6" + where},
                    CheckCase{"NotANumber", "seven\n", "7\n", 2, 43, "wrong output format: expected one integer, found 'seven'"},
                    CheckCase{"TwoNumbers", "7 7\n", "7\n", 2, 43, "wrong output format: expected one integer, found '7' and more"},
                    CheckCase{"LeadingZero", "07\n", "7\n", 2, 43, "wrong output format"},
                    CheckCase{"Empty", "", "7\n", 2, 43, "wrong output format: expected one integer, found nothing"},
                    CheckCase{"StaleAnswer", "7\n", "6\n", 3, 3, "fail: the jury's answer 6 is not the count 7 of in\n"},
                    CheckCase{"AnswerNotANumber", "7\n", "x\n", 3, 3, "fail: the jury's answer is not one integer"},
                    // Every integer of 64 bits is an answer, at any length; none beyond is.
                    CheckCase{"LargestInteger", "9223372036854775807\n", "7\n", 1, 43,
                              "wrong answer: expected 7, found 9223372036854775807" + where},
                    CheckCase{"LeastInteger", "-9223372036854775808\n", "7\n", 1, 43,
                              "wrong answer: expected 7, found -9223372036854775808" + where},
                    CheckCase{"EighteenDigits", "100000000000000000\n", "7\n", 1, 43,
                              "wrong answer: expected 7, found 100000000000000000" + where},
                    CheckCase{"PastTheLargest", "9223372036854775808\n", "7\n", 2, 43,
                              "wrong output format: expected one integer, found '9223372036854775808'"},
                    CheckCase{"PastTheLeast", "-9223372036854775809\n", "7\n", 2, 43,
                              "wrong output format: expected one integer, found '-9223372036854775809'"},
                    CheckCase{"TwentyDigits", "10000000000000000000\n", "7\n", 2, 43,
                              "wrong output format: expected one integer, found '10000000000000000000'"},
                    CheckCase{"NulByte", std::string("7\0\n", 3), "7\n", 2, 43,
                              "wrong output format: expected one integer, found '7\\x00';"},
                    CheckCase{"RawBytes", "\xff\xfe\n", "7\n", 2, 43,
                              "wrong output format: expected one integer, found '\\xFF\\xFE';"}),
    byname());

// An endless malformed token on a pipe is settled once it is longer than any integer.
TEST(Check, EndlessTokenOnAPipe) {
  Judged s;
  spit(s.work / "ans", "7\n");
  fs::create_symlink("/dev/zero", s.root / "stdin");
  Outcome k = kattis(s);
  EXPECT_EQ(k.status, 43);
  std::string nuls;
  for (int i = 0; i < 20; i++) nuls += "\\x00";
  EXPECT_EQ(k.err.rfind("wrong output format: expected one integer, found '" + nuls + "...';", 0), 0u) << k.err;
}

// The rectangle that a wrong answer's message names holds the count, counted point by point.
TEST(Check, WrongAnswerNamesARectangleWithTheCount) {
  Scratch s;
  std::string job = "6\n0 0\n1 5\n2 10\n3 3\n9 9\n4 4\n4 7\n";
  spit(s.work / "in", job);
  spit(s.work / "out", "1\n");
  spit(s.work / "ans", "4\n");
  Outcome o = launch(s, {check, "in", "out", "ans"});
  ASSERT_EQ(o.status, 1) << o.err;
  long long x0, y0, x1, y1;
  size_t at = o.err.find(": (");
  ASSERT_NE(at, std::string::npos) << o.err;
  ASSERT_EQ(std::sscanf(o.err.c_str() + at, ": (%lld, %lld)-(%lld, %lld)", &x0, &y0, &x1, &y1), 4) << o.err;
  std::istringstream in(job);
  int count, px, py, inside = 0;
  in >> count;
  for (int k = 0; k < count && in >> px >> py; k++) inside += x0 <= px && px <= x1 && y0 <= py && py <= y1;
  EXPECT_EQ(inside, 4) << o.err;
}

TEST(Check, JuryFilesAndWrongCalls) {
  Scratch s;
  spit(s.work / "in", "1 0 0 -1 1");
  spit(s.work / "out", "1\n");
  EXPECT_EQ(launch(s, {check, "in", "out", "out"}).err, "fail: in: the side length a is negative\n");
  EXPECT_EQ(launch(s, {check, "missing", "out", "out"}).status, 3);
  EXPECT_EQ(launch(s, {check, "in", "out"}).status, 3);  // a wrong call is no contestant's fault
  spit(s.work / "in", example);
  spit(s.work / "ans", "7\n");
  Outcome gone = launch(s, {check, "in", "missing", "ans"});
  EXPECT_EQ(gone.status, 2);
  EXPECT_EQ(gone.err.rfind("wrong output format: missing: No such file or directory", 0), 0u) << gone.err;
}

// With space_change_sensitive the output is the integer and one line feed, byte for byte;
// without it, white space around the integer stays allowed, however much.
TEST(Check, KattisFlags) {
  struct Out {
    std::string text;
    int exact, lenient;  // the code with space_change_sensitive, and without
  } const outs[] = {{"7\n", 42, 42},   {" 7\n", 43, 42},  {"7 \n", 43, 42},    {"7", 43, 42},
                    {"7\r\n", 43, 42}, {"7\n\n", 43, 42}, {"\t7\n", 43, 42},  {"07\n", 43, 43},
                    {"6\n", 43, 43},   {"", 43, 43},      {"7" + std::string(3 << 20, ' ') + "\n", 43, 42}};
  Judged s;
  spit(s.work / "ans", "7\n");
  for (const Out& o : outs) {
    spit(s.root / "stdin", o.text);
    std::string shown = o.text.substr(0, 8);
    EXPECT_EQ(kattis(s, {"case_sensitive", "space_change_sensitive"}).status, o.exact)
        << "'" << shown << "'";
    EXPECT_EQ(kattis(s).status, o.lenient) << "'" << shown << "'";
  }
  spit(s.work / "out", "7" + std::string(3 << 20, '\n'));
  EXPECT_EQ(launch(s, {check, "in", "out", "ans"}).status, 0) << "testlib's call reads the same stream";
}

// An answer file checked as Kattis tools check it, as the output too: malformed is 43, never
// the judge's failure; a stale answer that is well formed still is.
TEST(Check, KattisAnswerCheckedAsOutput) {
  Judged s;
  for (std::string bad : {"04\n", "+4\n", "seven\n", "7 7\n", ""}) {
    spit(s.work / "ans", bad);
    spit(s.root / "stdin", bad);
    EXPECT_EQ(kattis(s, {"case_sensitive", "space_change_sensitive"}).status, 43)
        << bad;
  }
  spit(s.work / "ans", "6\n");
  spit(s.root / "stdin", "6\n");
  Outcome stale = kattis(s, {"space_change_sensitive"});
  EXPECT_EQ(stale.status, 3);
  EXPECT_EQ(stale.err, "fail: the jury's answer 6 is not the count 7 of in\n");
}

// testlib's result file: with -appes its XML, whose outcome names the verdict and whose body is
// the message without the verdict's words, escaped; the exit codes unchanged.
TEST(Check, AppesResultFile) {
  const std::string along = where.substr(0, where.size() - 1);  // the message has no line feed here
  struct Verdict {
    std::string out, ans;
    int status;
    const char* outcome;
    std::string body;
  } const verdicts[] = {{"7\n", "7\n", 0, "accepted", "7" + along},
                        {"6\n", "7\n", 1, "wrong-answer", "expected 7, found 6" + along},
                        {"seven\n", "7\n", 2, "presentation-error", "expected one integer, found 'seven'" + along},
                        {"<&\">\n", "7\n", 2, "presentation-error",
                         "expected one integer, found '&lt;&amp;&quot;&gt;'" + along},
                        {"7\n", "6\n", 3, "fail", "the jury's answer 6 is not the count 7 of in"}};
  for (const Verdict& v : verdicts) {
    Judged s;
    spit(s.work / "out", v.out);
    spit(s.work / "ans", v.ans);
    Outcome o = launch(s, {check, "in", "out", "ans", "result.xml", "-appes"});
    EXPECT_EQ(o.status, v.status) << o.err;
    EXPECT_EQ(slurp(s.work / "result.xml"), "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"" +
                                                 std::string(v.outcome) + "\">" + v.body + "</result>\n");
  }
  Judged s;
  spit(s.work / "out", "7\n");
  spit(s.work / "ans", "7\n");
  EXPECT_EQ(launch(s, {check, "in", "out", "ans", "-appes"}).status, 3) << "-appes goes after RESULT";
  EXPECT_FALSE(fs::exists(s.work / "-appes"));
}

// A wrong call touches no file, and a report or a constraints file that would be written over
// INPUT, OUTPUT or ANSWER, under its own name, through a link or as standard input, is a wrong
// call.
TEST(Check, NoJuryFileWrittenOver) {
  Judged s;
  spit(s.work / "out", "7\n");
  spit(s.work / "ans", "7\n");
  fs::create_symlink("ans", s.work / "link");
  fs::create_hard_link(s.work / "in", s.work / "hard");
  const std::vector<std::vector<std::string>> calls = {
      {"in", "out", "ans", "in"},   {"in", "out", "ans", "out"},  {"in", "out", "ans", "ans"},
      {"in", "out", "ans", "link"}, {"in", "out", "ans", "hard"}, {"in", "out", "ans", "ans", "-appes"},
      {"--frobnicate", "in", "out", "ans"}, {"in", "out", "ans", "report", "extra"},
      {"--constraints_file", "ans", "in", "out", "ans"}, {"--constraints_file=hard", "in", "out", "ans", "report"},
      {"--constraints_file", "link", "in", "out", "ans"}, {"--constraints_file", "out", "in", "out", "ans"}};
  for (const std::vector<std::string>& call : calls) {
    std::vector<std::string> argv = {check};
    argv.insert(argv.end(), call.begin(), call.end());
    Outcome o = launch(s, argv);
    EXPECT_EQ(o.status, 3) << call[0] << " " << call[3];
    EXPECT_EQ(slurp(s.work / "in"), example);
    EXPECT_EQ(slurp(s.work / "out"), "7\n");
    EXPECT_EQ(slurp(s.work / "ans"), "7\n");
    EXPECT_FALSE(fs::exists(s.work / "report"));
  }
  Outcome plain = launch(s, {check, "--", "in", "out", "ans"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  spit(s.root / "stdin", "7\n");
  EXPECT_EQ(launch(s, {check, "--kattis", "in", "ans", ""}).status, 3) << "an empty FEEDBACK_DIR";
  fs::create_hard_link(s.root / "stdin", s.work / "piped");
  EXPECT_EQ(kattis(s, {"--constraints_file", "piped"}).status, 3);
  EXPECT_EQ(slurp(s.root / "stdin"), "7\n") << "the contestant's output, on standard input";
}

// A failure to read the contestant's output under Kattis is the judge's, not 42 or 43.
TEST(Check, KattisUnreadableOutputIsTheJudges) {
  Judged s;
  spit(s.work / "ans", "7\n");
  fs::create_directory(s.work / "fb");
  Outcome o = launch(s, {"/bin/sh", "-c", "exec \"$0\" --kattis in ans fb <&-", check});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "fail: <stdin>: Bad file descriptor\n");
}

}  // namespace
