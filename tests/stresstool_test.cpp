// tolvaric-stress on solutions with one planted fault each: each fault is found and its job
// shrunk to the smallest that keeps it; a right solution passes; a seed replays its run; no
// process of a run outlives it; a signal stops it cleanly; its own failures are its own.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <csignal>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "proc.h"
#include "helpers.h"

namespace {

const std::string stress = TOLVARIC_STRESS, faulty = TOLVARIC_FAULTY, nomem = TOLVARIC_STRESS_NOMEM;

// The point count of a saved job: its first line.
int points(const fs::path& p) {
  std::ifstream f(p);
  int c = -1;
  f >> c;
  return c;
}

struct FaultCase : named {
  std::vector<std::string> solution;  // faulty's arguments
  std::vector<std::string> options;
  const char* verdict;
  int shrunk;  // points in the shrunk job
  std::string said;  // in the report, what the solution did
};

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
                    FaultCase{"WrongForm", {"form"}, {}, "PE", 0, "answered 'count:' and more, not one integer"},
                    FaultCase{"EndlessOutput", {"flood"}, {"--output-limit", "1"}, "OLE", 0,
                              "wrote past the output limit of 1 MiB"},
                    // SIGXFSZ by any other hand than the limit's is a signal like any other.
                    FaultCase{"FileSizeSignalWithinTheLimit", {"xfsz", "3"}, {}, "RE", 3,
                              "was killed by signal 25 (File size limit exceeded)"}),
    byname());

// Every job tried while shrinking is one of --gen's domain: the saved job keeps to its
// coordinates, sides and count, and repeats no point where the domain allows none.
TEST(Stress, ShrinksWithinTheDomainOfGen) {
  for (const char* fault : {"oneway", "border"}) {
    Scratch s;
    Outcome o = launch(s, {stress, "--seed", "3", "--save", "found", "--gen",
                           "-n 8 --lo 5 --hi 30 -a 3 -b 2 --coord-min 5 --coord-max 30 --n-min 2 --side-min 1", "--",
                           faulty, fault});
    ASSERT_EQ(o.status, 1) << o.out << o.err;
    std::string name = o.out.substr(o.out.find("saved found/") + 12);
    std::ifstream f(s.work / "found" / name.substr(0, name.find(',')));
    int n = -1;
    long long a = -1, b = -1;
    f >> n;
    EXPECT_GE(n, 2) << fault;
    std::set<std::pair<long long, long long>> seen;
    for (int i = 0; i < n; i++) {
      long long x, y;
      ASSERT_TRUE(f >> x >> y) << fault;
      EXPECT_TRUE(x >= 5 && x <= 30 && y >= 5 && y <= 30) << fault << ": " << x << " " << y;
      EXPECT_TRUE(seen.insert({x, y}).second) << fault << ": " << x << " " << y << " repeats";
    }
    ASSERT_TRUE(f >> a >> b) << fault;
    EXPECT_TRUE(a >= 1 && b >= 1) << fault << ": sides " << a << " " << b;
    EXPECT_NE(o.out.find(" shrunk to " + std::to_string(n) + " in "), std::string::npos) << o.out;
  }
}

TEST(Stress, RightSolutionPasses) {
  Scratch s;
  Outcome o = launch(s, {stress, "--runs", "300", "--jobs", "3", "--", faulty, "right"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("300 runs, all OK"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.rfind("seed ", 0), 0u) << "the drawn seed comes first";
  EXPECT_EQ(o.err, "") << "no progress line off a terminal";
  EXPECT_FALSE(fs::exists(s.work / "tolvaric-stress"));
}

// The package's own tests, in a narrowed domain, as the jobs of the runs.
TEST(Stress, PackageCasesAsJobs) {
  Scratch s;
  Outcome o = launch(s, {stress, "--runs", "4", "--gen", "--case 09-small-random --n-max 100 --coord-max 1000", "--",
                         faulty, "right"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("4 runs, all OK"), std::string::npos) << o.out;
  Outcome caught = launch(s, {stress, "--seed", "1", "--gen", "--case 04-frame-turned", "--", faulty, "oneway"});
  EXPECT_EQ(caught.status, 1) << caught.out << caught.err;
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

// Where the tool's own solve fails, no verdict can be given: trouble, never a right solution
// counted as wrong.
TEST(Stress, OwnSolveThatFailsIsTrouble) {
  Scratch s;
  Outcome o = launch(s, {nomem, "--seed", "1", "--runs", "20", "--gen", "-n 5", "--", faulty, "right"});
  EXPECT_EQ(o.status, 2) << o.out << o.err;
  EXPECT_NE((o.out + o.err).find("the job could not be solved here: out of memory"), std::string::npos) << o.out << o.err;
  EXPECT_FALSE(fs::exists(s.work / "tolvaric-stress")) << "a failure was saved";
}

TEST(Stress, CommandsThatCannotRun) {
  Scratch s;
  EXPECT_EQ(launch(s, {stress, "--", "no-such-command-here"}).err,
            "tolvaric-stress: no-such-command-here: command not found\n");
  spit(s.work / "plain", "not a program");
  fs::copy_file(faulty, s.work / "sol");
  EXPECT_EQ(launch(s, {stress, "--runs", "5", "--file-io", "--", "./sol", "--file-io", "right"}).status, 0)
      << "a relative COMMAND still runs in the run's own folder";
  EXPECT_EQ(launch(s, {stress, "--", "./plain"}).status, 2);
  EXPECT_EQ(launch(s, {stress, "--runs", "5"}).status, 2);
  EXPECT_EQ(launch(s, {stress, "--gen", "-n 5 --shape nosuch", "--", faulty, "right"}).status, 2);
}

// The processes alive whose command line starts with marker.
int alive(const std::string& marker) {
  int count = 0;
  for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
    std::string cmd = slurp(e.path() / "cmdline");
    count += cmd.rfind(marker, 0) == 0;
  }
  return count;
}

TEST(Stress, NoProcessOfARunOutlivesIt) {
  Scratch s;
  std::string id = std::to_string(getpid());
  Outcome o = launch(s, {stress, "--runs", "20", "--jobs", "4", "--", faulty, "orphan", id});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  EXPECT_EQ(alive("tolvaric-test-orphan-" + id), 0) << "a detached grandchild outlived its run";
}

// TMPDIR for the tool's runs, for one test.
struct Tmpdir {
  explicit Tmpdir(const fs::path& p) { setenv("TMPDIR", p.c_str(), 1); }
  ~Tmpdir() { unsetenv("TMPDIR"); }
};

// A signal ends every run and removes the scratch folders; what was found is saved, marked as
// not shrunk to the end, and the status says which signal it was.
TEST(Stress, SignalStopsCleanly) {
  struct When {
    const char* name;
    std::vector<std::string> solution;
    bool found;
  } const whens[] = {{"while searching", {"hang", "0"}, false}, {"while shrinking", {"wrong", "300"}, true}};
  for (const When& w : whens)
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
      Scratch s;
      fs::create_directory(s.root / "tmp");
      Tmpdir t(s.root / "tmp");
      std::vector<std::string> argv = {stress, "--seed", "1", "--jobs", "2", "--time-limit", "30", "--gen", "-n 40",
                                       "--save", "found", "--", faulty};
      argv.insert(argv.end(), w.solution.begin(), w.solution.end());
      pid_t pid = start(s, argv);
      usleep(1500 * 1000);
      kill(pid, sig);
      Outcome o = finish(s, pid);
      EXPECT_EQ(o.status, 128 + sig) << w.name << ": " << o.out << o.err;
      EXPECT_TRUE(fs::is_empty(s.root / "tmp")) << w.name << ": scratch folders left";
      EXPECT_EQ(fs::exists(s.work / "found"), w.found) << w.name << o.out;
      if (w.found) {
        EXPECT_NE(o.out.find("(not shrunk to the end: stopped by signal"), std::string::npos) << o.out;
      }
    }
}

TEST(Stress, ShrinkingStopsAtItsBudget) {
  Scratch s;
  Outcome o = launch(s, {stress, "--seed", "1", "--gen", "-n 20000", "--shrink-runs", "1", "--", faulty, "wrong", "0"});
  ASSERT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.out.find("shrunk to 10000 in 1 runs (not shrunk to the end: its budget of 1 runs ran out)\n"),
            std::string::npos)
      << o.out;
  o = launch(s, {stress, "--seed", "1", "--shrink-seconds", "0", "--", faulty, "wrong", "0"});
  EXPECT_NE(o.out.find("in 0 runs (not shrunk to the end: its budget of 0 s ran out)\n"), std::string::npos) << o.out;
}

// Run r uses seed S + r - 1, and the report says both.
TEST(Stress, SeedAndRunAgree) {
  Scratch s;
  Outcome o = launch(s, {stress, "--seed", "100", "--", faulty, "oneway"});
  unsigned long long seed = 0, run = 0;
  ASSERT_EQ(std::sscanf(o.out.c_str(), "seed 100\nWA at seed %llu, run %llu:", &seed, &run), 2) << o.out;
  EXPECT_EQ(seed, 100 + run - 1);
}

// With no room for its own files it says so, status 2, and claims neither a verdict nor a save.
TEST(Stress, FullFileSystemIsItsOwnFailure) {
  Scratch s;
  fs::path full = s.root / "full";
  fs::create_directory(full);
  if (geteuid() != 0 || mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "a size-limited tmpfs needs root and mount";
  struct Unmount {
    fs::path p;
    ~Unmount() { umount(p.c_str()); }
  } unmount{full};
  std::ofstream filler(full / "filler", std::ios::binary);
  std::string block(4096, 'x');
  while (filler.write(block.data(), block.size())) {
  }
  filler.close();
  {
    Tmpdir t(full);
    Outcome o = launch(s, {stress, "--runs", "3", "--", faulty, "right"});
    EXPECT_EQ(o.status, 2) << o.out << o.err;
    EXPECT_NE(o.err.find("No space left on device"), std::string::npos) << o.err;
  }
  Outcome o = launch(s, {stress, "--seed", "1", "--save", (full / "found").string(), "--", faulty, "oneway"});
  EXPECT_EQ(o.status, 2) << o.out << o.err;
  EXPECT_EQ(o.out.find("saved"), std::string::npos) << o.out;
  EXPECT_NE(o.err.find("No space left on device"), std::string::npos) << o.err;
}

// Output of exactly the limit is within it; a solution that leaves a FIFO, a socket or an
// endless link as tolvaric.out gets a verdict, in time, and the tool never reads through the
// link.
TEST(Stress, OutputAtTheLimitAndOutputThatIsNoFile) {
  Scratch s;
  Outcome exact = launch(s, {stress, "--runs", "5", "--output-limit", "1", "--", faulty, "pad", "1"});
  EXPECT_EQ(exact.status, 0) << exact.out << exact.err;
  EXPECT_NE(exact.out.find("5 runs, all OK"), std::string::npos) << exact.out;
  for (const char* fault : {"fifo", "socket", "zero"}) {
    Outcome o = launch(s, {stress, "--runs", "5", "--file-io", "--time-limit", "2", "--", faulty, "--file-io", fault});
    EXPECT_EQ(o.status, 1) << fault << o.out << o.err;
    EXPECT_NE(o.out.find("PE at seed "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(std::string("the solution left tolvaric.out as ") + (*fault == 'z' ? "a link" : "no plain file")),
              std::string::npos)
        << o.out;
  }
}

// A run that ends in trouble after a failure was found leaves that failure saved and named.
TEST(Stress, TroubleAfterAFailureKeepsIt) {
  Scratch s;
  fs::copy_file(faulty, s.work / "sol");
  Outcome o = launch(s, {stress, "--seed", "4", "--jobs", "1", "--save", "found", "--", "./sol", "wrong-and-vanish"});
  EXPECT_EQ(o.status, 1) << o.out << o.err;
  EXPECT_NE(o.out.find("WA at seed 4, run 1: "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("(not shrunk to the end: a run ended in trouble: ./sol: No such file or directory)"),
            std::string::npos)
      << o.out;
  EXPECT_TRUE(fs::exists(s.work / "found/WA-4.in"));
  EXPECT_TRUE(fs::exists(s.work / "found/WA-4.orig.in"));
}

// Whatever the solution does to its keeper, the tool ends within its limits, nothing of the run
// outlives it, and the solution gets a verdict: a wrong answer where the run has a namespace of
// its own (the attack goes nowhere there), else a verdict on the attack. The verdict is what is
// tested, so nothing is shrunk. As the suite's user, as nobody (from copies that nobody can reach
// wherever the build lies), and with no namespace.
enum Way { asself, asnobody, nonamespace };
struct Attack {
  const char* fault;  // faulty's
  Way way;
  const char* plain;  // the verdict where the run has no namespace
  std::string name;   // the case's: the fault, and how the run is made
};

// Whether the tool's run gets a PID namespace here: as root directly, else in a user namespace.
bool isolates(bool nobody) {
  pid_t pid = fork();
  if (pid == 0) {
    if (nobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
    _exit(unshare(CLONE_NEWPID) != 0 && unshare(CLONE_NEWUSER) != 0);
  }
  int st = 1;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

void PrintTo(const Attack& a, std::ostream* os) { *os << a.fault << (a.way == asnobody ? " as nobody" : a.way == nonamespace ? " with no namespace" : ""); }

class Keeper : public testing::TestWithParam<Attack> {};

TEST_P(Keeper, NoSolutionBeatsIt) {
  const Attack& c = GetParam();
  if (c.way == asnobody && geteuid() != 0) GTEST_SKIP() << "a run as nobody needs root";
  std::string id = std::to_string(getpid());
  Scratch s;
  std::string tool = stress, solution = faulty;
  if (c.way == asnobody) {
    tool = reachable(s, stress), solution = reachable(s, faulty);
    fs::permissions(s.work, fs::perms::all);
  }
  auto start = std::chrono::steady_clock::now();
  std::vector<std::string> argv = {tool, "--runs", "3", "--jobs", "1", "--time-limit", "1", "--shrink-runs", "0"};
  if (c.way == nonamespace) argv.push_back("--no-namespace");
  argv.insert(argv.end(), {"--", solution, c.fault, id});
  Outcome o = launch(s, argv, c.way == asnobody);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(o.status, 1) << o.out << o.err;
  bool apart = c.way != nonamespace && isolates(c.way == asnobody);
  EXPECT_NE(o.out.find(std::string(apart ? "WA" : c.plain) + " at seed "), std::string::npos) << o.out << o.err;
  EXPECT_LT(took, 60) << "it ran past its limits";
  EXPECT_EQ(alive("tolvaric-test-orphan-" + id), 0) << "a process of the run outlived it";
}

// Without a namespace a signal that ends the keeper is the solution's RE, and so is one that
// the keeper takes (SIGTERM); a stopped keeper is a TLE; a trace of it fails, so the answer
// decides.
std::vector<Attack> attacks() {
  std::vector<Attack> v;
  for (const char* a : {"term", "kill", "stop", "usr1", "usr2", "quit", "alrm", "pipe", "segv", "abrt", "trace"}) {
    bool traced = std::string(a) == "trace";
    const char* plain = traced ? "WA" : std::string(a) == "stop" ? "TLE" : "RE";
    for (Way w : {asself, asnobody, nonamespace})
      v.push_back({a, w, plain, std::string(a) + (w == asnobody ? "AsNobody" : w == nonamespace ? "NoNamespace" : "")});
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(Attacks, Keeper, testing::ValuesIn(attacks()), byname());

}  // namespace
