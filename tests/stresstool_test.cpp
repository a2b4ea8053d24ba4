// tolvaric-stress on solutions with one planted fault each: each fault is found and its job
// shrunk to the smallest that keeps it; a right solution passes; a seed replays its run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "proc.h"

namespace {

const std::string stress = TOLVARIC_STRESS, faulty = TOLVARIC_FAULTY;

// The point count of a saved job: its first line.
int points(const fs::path& p) {
  std::ifstream f(p);
  int c = -1;
  f >> c;
  return c;
}

struct FaultCase {
  const char* name;
  std::vector<std::string> solution;  // faulty's arguments
  std::vector<std::string> options;
  const char* verdict;
  int shrunk;  // points in the shrunk job
  std::string said;  // in the report, what the solution did
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class Fault : public testing::TestWithParam<FaultCase> {};

// Found, saved twice, and shrunk; the same again on --file-io.
TEST_P(Fault, FoundAndShrunk) {
  const FaultCase& c = GetParam();
  for (bool files : {false, true}) {
    Scratch s;
    std::vector<std::string> argv = {stress, "--seed", "11", "--save", "found"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    if (files) argv.push_back("--file-io");
    argv.insert(argv.end(), {"--", faulty});
    if (files) argv.push_back("--file-io");
    argv.insert(argv.end(), c.solution.begin(), c.solution.end());
    Outcome o = launch(s, argv);
    ASSERT_EQ(o.status, 1) << o.out << o.err;
    std::string second = o.out.substr(o.out.find('\n') + 1);
    ASSERT_EQ(second.rfind(std::string(c.verdict) + " at seed ", 0), 0u) << o.out;
    std::string seed = second.substr(second.find("seed ") + 5);
    seed = seed.substr(0, seed.find(','));
    fs::path shrunk = s.work / "found" / (std::string(c.verdict) + "-" + seed + ".in");
    EXPECT_EQ(points(shrunk), c.shrunk) << o.out;
    EXPECT_GE(points(s.work / "found" / (std::string(c.verdict) + "-" + seed + ".orig.in")), c.shrunk);
    EXPECT_NE(o.out.find("shrunk to " + std::to_string(c.shrunk) + " in "), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("budget ran out"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("the solution " + c.said + "; the count is "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\n  " + slurp(shrunk).substr(0, slurp(shrunk).find('\n')) + "\n"), std::string::npos)
        << "the shrunk job is printed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Planted, Fault,
    testing::Values(FaultCase{"OneOrientation", {"oneway"}, {}, "WA", 2, "answered 1"},
                    FaultCase{"BorderNotCounted", {"border"}, {}, "WA", 1, "answered 0"},
                    FaultCase{"RepeatsCountedOnce", {"dedupe"}, {}, "WA", 2, "answered 1"},
                    FaultCase{"CrashFromFivePoints", {"crash", "5"}, {}, "RE", 5,
                              "was killed by signal 6 (Aborted)"},
                    FaultCase{"HangFromThreePoints", {"hang", "3"}, {"--time-limit", "1"}, "TLE", 3,
                              "ran over the time limit of 1 s"},
                    FaultCase{"WrongForm", {"form"}, {}, "PE", 0, "answered 'count:' and more, not one integer"}),
    [](const testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

TEST(Stress, RightSolutionPasses) {
  Scratch s;
  Outcome o = launch(s, {stress, "--runs", "300", "--jobs", "3", "--", faulty, "right"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("300 runs, all OK"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.rfind("seed ", 0), 0u) << "the drawn seed comes first";
  EXPECT_EQ(o.err, "") << "no progress line off a terminal";
  EXPECT_FALSE(fs::exists(s.work / "tolvaric-stress"));
}

// The same seed, the same failure and the same shrunk job, with one worker or several.
TEST(Stress, SeedReplaysTheFailure) {
  Scratch s;
  auto once = [&](const char* jobs) {
    Outcome o = launch(s, {stress, "--seed", "3", "--jobs", jobs, "--save", jobs, "--", faulty, "oneway"});
    std::string report = o.out.substr(0, o.out.find(" in "));
    return report + slurp(s.work / jobs / ("WA-" + report.substr(report.find("seed ", 6) + 5, 1) + ".in"));
  };
  std::string first = once("1");
  EXPECT_EQ(once("1"), first);
  EXPECT_EQ(once("4"), first);
}

TEST(Stress, CommandsThatCannotRun) {
  Scratch s;
  EXPECT_EQ(launch(s, {stress, "--", "no-such-command-here"}).err,
            "tolvaric-stress: no-such-command-here: command not found\n");
  spit(s.work / "plain", "not a program");
  EXPECT_EQ(launch(s, {stress, "--", "./plain"}).status, 2);
  EXPECT_EQ(launch(s, {stress, "--runs", "5"}).status, 2);
  EXPECT_EQ(launch(s, {stress, "--gen", "-n 5 --shape nosuch", "--", faulty, "right"}).status, 2);
}

}  // namespace
