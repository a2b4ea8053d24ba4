// The tools called as a user calls them, as processes: what each call prints and its status.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "proc.h"
#include "helpers.h"

namespace {

struct CallCase : named {
  std::vector<std::string> argv;  // argv[0] is the tool's path
  int status;
  std::string out;  // standard output
  // Kept with its newline; empty when the call is to print nothing there.
  std::string err;  // the first line of standard error
};

class Call : public testing::TestWithParam<CallCase> {};

// The three checks are EXPECTs, so a wrong status still shows what the tool printed, which usually
// tells why.
TEST_P(Call, OutputAndStatus) {
  const CallCase& c = GetParam();
  Scratch s;
  Outcome o = launch(s, c.argv);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.out, c.out);
  // Adding 1 keeps the newline in the compared text. With nothing on standard error, find gives
  // npos, npos + 1 wraps to 0, and the result is the empty string that such a case expects.
  EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1), c.err);
}

const std::string gen = TOLVARIC_GEN;

INSTANTIATE_TEST_SUITE_P(
    Gen, Call,
    testing::Values(
        CallCase{"OnePointInARangeOfOne", {gen, "-n", "1", "--lo", "0", "--hi", "0", "-a", "0", "-b", "0"}, 0,
                 "1\n0 0\n0 0\n", ""},
        CallCase{"EveryCellOfTheRange", {gen, "-n", "2", "--lo", "0", "--hi", "0", "--shape", "repeats", "--repeats"}, 0,
                 "2\n0 0\n0 0\n1000 3000\n", ""},
        CallCase{"OneCellTooMany", {gen, "-n", "5", "--lo", "0", "--hi", "1"}, 2, "",
                 "tolvaric-gen: the range holds fewer distinct points than that\n"},
        CallCase{"NegativeSide", {gen, "-a", "-5"}, 2, "",
                 "tolvaric-gen: -a: '-5' is not a side length from 0 to 2147483647\n"},
        CallCase{"SideBeyond32Bits", {gen, "-b", "2147483648"}, 2, "",
                 "tolvaric-gen: -b: '2147483648' is not a side length from 0 to 2147483647\n"},
        CallCase{"EmptyOutputName", {gen, "-o", ""}, 2, "", "tolvaric-gen: '': No such file or directory\n"},
        CallCase{"OutputIntoNoFolder", {gen, "-o", "nosuch/job.in"}, 2, "",
                 "tolvaric-gen: nosuch/job.in: No such file or directory\n"},
        CallCase{"OutputToAFullDevice", {gen, "-n", "5000", "-o", "/dev/full"}, 2, "",
                 "tolvaric-gen: /dev/full: No space left on device\n"}),
    byname());

// Several cases below name a file that must not exist: the error about missing.in shows that the
// options before it were accepted. So in HelpAsAnOptionsValue, --help was taken as the value of
// --group, or the call would have printed the usage and ended with 0. An abbreviation has to be a
// prefix of just one option: --coord-ma passes, --n-m fits more than one, and --n-mx fits none.
// The text after --gen is a single argument that holds a whole option list of its own.
const std::string val = TOLVARIC_VAL, show = TOLVARIC_SHOW, stress = TOLVARIC_STRESS;

// Options as GNU getopt_long reads them: a value after "=" or joined to its letter, "--" ending
// the options, and --help only where an option may stand.
INSTANTIATE_TEST_SUITE_P(
    Options, Call,
    testing::Values(
        CallCase{"JoinedAndEqualsValues", {gen, "-n1", "--lo=0", "--hi=0", "-a0", "-b", "0"}, 0, "1\n0 0\n0 0\n", ""},
        CallCase{"HelpAsAnOptionsValue", {val, "--group", "--help", "missing.in"}, 2, "",
                 "tolvaric-val: missing.in: No such file or directory\n"},
        CallCase{"EqualsForPackageOptions", {val, "--testset=1", "--group=g1", "missing.in"}, 2, "",
                 "tolvaric-val: missing.in: No such file or directory\n"},
        CallCase{"DashesEndTheOptions", {show, "--", "--svg"}, 2, "", "tolvaric-show: --svg: No such file or directory\n"},
        CallCase{"MisspeltOption", {val, "--n-mx", "5"}, 2, "", "tolvaric-val: unknown option --n-mx\n"},
        CallCase{"AmbiguousAbbreviation", {val, "--n-m", "5"}, 2, "", "tolvaric-val: ambiguous option --n-m\n"},
        CallCase{"FlagWithAValue", {val, "--summary=yes"}, 2, "", "tolvaric-val: --summary: takes no value\n"},
        CallCase{"SharedKeyNamesItsOwnOption", {val, "--testset"}, 2, "", "tolvaric-val: --testset: needs a value\n"},
        CallCase{"SharedKeyAbbreviated", {val, "--grou"}, 2, "", "tolvaric-val: --group: needs a value\n"},
        CallCase{"HexIsNoNumber", {gen, "-n", "0x10"}, 2, "", "tolvaric-gen: -n: '0x10' is not a count from 0 to 100000000\n"},
        CallCase{"BlankIsNoNumber", {val, "--n-max", " 5"}, 2, "",
                 "tolvaric-val: --n-max: ' 5' is not a whole number from 0 to 102400\n"},
        CallCase{"ControlCharacterShownEscaped", {val, "--n-max", "5\r"}, 2, "",
                 "tolvaric-val: --n-max: '5\\x0d' is not a whole number from 0 to 102400\n"},
        CallCase{"ControlCharacterInAFileName", {show, "job\x1b[2J.in"}, 2, "",
                 "tolvaric-show: job\\x1b[2J.in: No such file or directory\n"},
        CallCase{"CommandWithoutDashes", {stress, "./sol"}, 2, "",
                 "tolvaric-stress: the COMMAND goes after --: tolvaric-stress [OPTIONS] -- ./sol\n"},
        CallCase{"GenBeyondTheSolver", {stress, "--gen", "-n 102401", "--", "true"}, 2, "",
                 "tolvaric-stress: --gen: the count 102401 is above 102400, the domain's largest count\n"},
        CallCase{"GenBeyondItsDomain", {stress, "--gen", "-n 50 --n-max 40", "--", "true"}, 2, "",
                 "tolvaric-stress: --gen: the count 50 is above 40, the domain's largest count\n"},
        CallCase{"GenAbbreviatedDomain", {stress, "--gen", "-n 50 --lo 0 --hi 100 --coord-ma 40", "--", "true"}, 2, "",
                 "tolvaric-stress: --gen: --hi 100 is above 40\n"},
        CallCase{"GenNoSuchCase", {stress, "--gen", "--case nosuch", "--", "true"}, 2, "",
                 "tolvaric-stress: --gen: no case nosuch\n"}),
    byname());

// The calling conventions that every tool keeps, over each tool.
struct Tool {
  const char* name;  // the case's: the tool's less its "tolvaric-"
  const char* tool;
  std::string path;
  // The default lets a row leave it out; only the checker's row sets another value.
  int wrong = 2;  // the status of a wrong call
};

void PrintTo(const Tool& t, std::ostream* os) { *os << t.tool; }

class Conventions : public testing::TestWithParam<Tool> {};

TEST_P(Conventions, HelpVersionAndWrongCall) {
  const Tool& t = GetParam();
  Scratch s;
  Outcome help = launch(s, {t.path, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind(std::string("Usage: ") + t.tool + " ", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");

  // Each option's line sets its text two blanks after it, or holds the option alone, as
  // help2man reads them: an option run into its text would be set as one.
  std::istringstream lines(help.out);
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("  -", 0) != 0 || l.find("  ", 2) != std::string::npos) continue;
    std::string last = l.substr(l.find_last_of(' ') + 1);
    bool optionword = last[0] == '-' || last.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    EXPECT_TRUE(optionword) << t.tool << ": " << l;
  }

  Outcome version = launch(s, {t.path, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string(t.tool) + " " + TOLVARIC_VERSION + "\n");

  Outcome wrong = launch(s, {t.path, "--no-such-option"});
  EXPECT_EQ(wrong.status, t.wrong);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, std::string(t.tool) + ": unknown option --no-such-option\nTry '" + t.tool +
                           " --help' for more information.\n");
}

INSTANTIATE_TEST_SUITE_P(All, Conventions,
                         // A checker's 2 is the contestant's wrong form: a wrong call is the jury's 3.
                         testing::Values(Tool{"gen", "tolvaric-gen", TOLVARIC_GEN}, Tool{"show", "tolvaric-show", TOLVARIC_SHOW},
                                         Tool{"val", "tolvaric-val", TOLVARIC_VAL},
                                         Tool{"check", "tolvaric-check", TOLVARIC_CHECK, 3},
                                         Tool{"stress", "tolvaric-stress", TOLVARIC_STRESS},
                                         Tool{"package", "tolvaric-package", TOLVARIC_PACKAGE}),
                         byname());

// Under any limit on its address space, each tool on a job large enough to allocate after
// reading it: what it does without the limit, or "TOOL: out of memory" (or another one-line
// message) with its status for a failure, never an abort. Below the least limit at which the
// tool first exits, the loader may fail before the tool runs: 127, or a silent crash.
struct Starved : named {
  std::vector<std::string> argv;
  int status;  // a failure's
};

class Memory : public testing::TestWithParam<Starved> {};

TEST_P(Memory, RunsOutWithAMessage) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "no address-space limit under AddressSanitizer";
#endif
  const Starved& t = GetParam();
  if (t.argv[0].empty()) GTEST_SKIP() << "the one-file builds are off";
  Scratch s;
  ASSERT_EQ(launch(s, {gen, "-n", "3000", "-a", "1000", "-b", "3000", "-o", "tolvaric.in"}).status, 0);
  Outcome shown = launch(s, {show});
  ASSERT_EQ(shown.status, 0) << shown.err;
  spit(s.work / "count.ans", shown.out.substr(0, shown.out.find(' ')) + "\n");
  Outcome free = launch(s, t.argv);
  ASSERT_LE(free.status, 1) << free.err;
  std::string tool = fs::path(t.argv[0]).filename().string();
  int failures = 0;
  rlim_t loaded = 0;  // KiB: the least limit at which the tool exited
  for (rlim_t kib = 4 << 10; kib <= 64 << 10 && (!loaded || kib <= loaded + (16 << 10)); kib += 16) {
    Outcome o = launch(s, t.argv, false, kib << 10);
    if (!loaded && (o.status == 127 || (o.status == killed && o.err.empty()))) continue;
    if (!loaded) loaded = kib;
    if (o.status == free.status && o.out == free.out) continue;
    failures++;
    EXPECT_EQ(o.status, t.status) << kib << " KiB: " << o.err;
    EXPECT_EQ(o.err.rfind(tool + ": ", 0), 0u) << kib << " KiB: " << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << kib << " KiB: " << o.err;
    if (HasFailure()) break;
  }
  EXPECT_GT(failures, 0) << "no limit left the tool short of memory";
}

const std::string check = TOLVARIC_CHECK, stdio = TOLVARIC_STDIO, package = TOLVARIC_PACKAGE;

INSTANTIATE_TEST_SUITE_P(
    Tools, Memory,
    testing::Values(Starved{"show", {show, "--svg", "t.svg"}, 2}, Starved{"val", {val, "--summary", "tolvaric.in"}, 2},
                    Starved{"check", {check, "tolvaric.in", "count.ans", "count.ans"}, 3},  // a failure is the jury's
                    Starved{"gen", {gen, "-n", "3000", "-o", "g.in"}, 2},
                    Starved{"stress", {stress, "--runs", "2", "--seed", "1", "--gen", "-n 3000", "--", stdio}, 2},
                    Starved{"package", {package, "--n-max", "30", "--seed", "1", "p"}, 2},
                    Starved{"visualizer", {TOLVARIC_VISUALIZER, "tolvaric.in", "count.ans"}, 2}),
    byname());

// --case list: each case's name, then its text two blanks on at least, however long the name.
TEST(GenTool, CaseListKeepsItsColumns) {
  Scratch s;
  Outcome o = launch(s, {gen, "--case", "list"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.out);
  int n = 0;
  for (std::string l; std::getline(lines, l); n++) {
    size_t end = l.find(' ');
    ASSERT_NE(end, std::string::npos) << l;
    EXPECT_EQ(l.compare(end, 2, "  "), 0) << l;
  }
  EXPECT_GT(n, 20);
}

// Seeds: a whole number names the job it always named, other text is hashed, and random
// prints the seed drawn, which makes the same job again.
TEST(GenTool, SeedsOfAnyText) {
  Scratch s;
  auto job = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {gen, "-n", "5"});
    return launch(s, args);
  };
  EXPECT_EQ(job({"--seed", "1"}).out, job({}).out);
  EXPECT_EQ(job({"--seed", "-o"}).out, job({"--seed", "-o"}).out);
  EXPECT_NE(job({"--seed", "abc"}).out, job({"--seed", "abd"}).out);
  EXPECT_EQ(job({"-o", "-"}).out, job({}).out);
  Outcome drawn = job({"--seed", "random"});
  ASSERT_EQ(drawn.status, 0);
  ASSERT_EQ(drawn.err.rfind("tolvaric-gen: --seed ", 0), 0u) << drawn.err;
  std::string seed = drawn.err.substr(21, drawn.err.size() - 22);
  EXPECT_EQ(job({"--seed", seed}).out, drawn.out);
}

}  // namespace
