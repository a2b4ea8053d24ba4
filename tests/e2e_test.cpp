// The built solver run as a process, each run in a scratch folder of its own: exit status,
// the result file's exact bytes, and what reaches the console.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "proc.h"
#include "helpers.h"

namespace {

// TOLVARIC_WINDOWS_EXE names a Windows build to run under wine in the solver's place. There the
// result file and every message end their lines with CR LF.
const char* const windows = std::getenv("TOLVARIC_WINDOWS_EXE");
const std::string solver = program("TOLVARIC_BIN", TOLVARIC_BIN);

std::string lines(std::string s) {
  if (windows)
    for (size_t i = 0; (i = s.find('\n', i)) != std::string::npos; i += 2) s.insert(i, 1, '\r');
  return s;
}

// Bounded runs get a limit on their address space, 256 MiB unless told (not under
// AddressSanitizer, whose shadow memory needs terabytes of it, nor under wine).
enum Mode { plain, unprivileged, bounded };
#ifdef __SANITIZE_ADDRESS__
const bool sanitized = true;
#else
const bool sanitized = false;
#endif

// Runs the solver in s.work; unprivileged, as user nobody when the suite runs as root.
Outcome run(const Scratch& s, Mode mode = plain, rlim_t space = 256 << 20) {
  std::vector<std::string> argv = {solver};
  if (windows) argv = {TOLVARIC_WINE_RUN, windows};
  if (mode == unprivileged)
    for (std::string& a : argv) a = reachable(s, a);
  rlim_t limit = mode == bounded && !sanitized && !windows ? space : 0;
  Outcome o = launch(s, argv, mode == unprivileged, limit);
  // Wine that fails to start the program, as it rarely does on a loaded machine, ends with
  // status 1 and no word, which the solver never does (each failure of its own says why in a
  // line): such a run is started once more, and holds to every expectation then.
  if (windows && o.status == 1 && o.out.empty() && o.err.empty()) o = launch(s, argv, mode == unprivileged, limit);
  return o;
}

// What one run must leave: its status, the result file's bytes and standard error; standard
// output stays empty always.
void expect(const Scratch& s, const Outcome& o, int status, const std::string& result, const std::string& err) {
  EXPECT_EQ(o.status, status);
  EXPECT_EQ(slurp(s.work / "tolvaric.out"), lines(result));
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, lines(err));
}

struct JobCase : named {
  std::optional<std::string> job;  // none: no job file at all
  int status;
  std::string result;  // the result file's bytes; empty for a refused job
  std::string err;     // standard error, after "tolvaric: tolvaric.in: "
};

class Job : public testing::TestWithParam<JobCase> {};

TEST_P(Job, StatusResultAndConsole) {
  const JobCase& c = GetParam();
  Scratch s;
  if (c.job) spit(s.work / "tolvaric.in", *c.job);
  spit(s.work / "tolvaric.out", "stale result\n");  // must be emptied whatever happens
  expect(s, run(s), c.status, c.result, c.err.empty() ? "" : "tolvaric: tolvaric.in: " + c.err + "\n");
}

JobCase ok(const char* name, std::optional<std::string> job, const char* result) {
  return {name, std::move(job), 0, result, ""};
}
JobCase no(const char* name, std::string job, const char* err) { return {name, std::move(job), 1, "", err}; }

INSTANTIATE_TEST_SUITE_P(
    Format, Job,
    testing::Values(
        ok("NoJobFile", std::nullopt, "0\n"),
        ok("EmptyFile", "", "0\n"),
        ok("OnlyWhiteSpace", " \t\r\n\v\f", "0\n"),
        ok("CountZeroAlone", "0", "0\n"),
        ok("CountZero", "0 5 5", "0\n"),
        ok("CountZeroIgnoresWhatFollows", "0 junk", "0\n"),
        ok("FirstTokenText", "abc 1 2", "0\n"),
        ok("ByteOrderMark", "\xEF\xBB\xBF" "1 0 0 0 0", "0\n"),
        ok("SignWithoutDigit", "- 1 0 0 0 0", "0\n"),
        ok("OnePoint", "1 7 -3 0 0", "1\n"),
        ok("BorderCounts", "2 0 0 3 4 3 4", "2\n"),
        ok("SecondOrientation", "2 0 0 4 3 3 4", "2\n"),
        ok("SidesGivenTheOtherWay", "2 0 0 3 4 4 3", "2\n"),
        ok("NeitherOrientation", "2 0 0 4 4 3 4", "1\n"),
        ok("SidesZero", "3 1 1 2 2 3 3 0 0", "1\n"),
        ok("SidesZeroOnCopies", "6 2 2 1 1 2 2 1 1 2 2 -7 1 0 0", "3\n"),  // the most copies of one point
        ok("NegativeCoordinates", "3 -5 -5 -4 -3 -2 -5 3 2", "3\n"),
        ok("SidesRightAfterLastPoint", "1 0 0 1 1 5 5", "1\n"),
        ok("TextAfterSidesIgnored", "1 5 5 0 0 9 9 junk", "1\n"),
        ok("PlusSigns", "+2 +0 +0 +1 +1 +1 +1", "2\n"),
        ok("LeadingZeros", "02 00 00 01 01 1 1", "2\n"),
        ok("ManyLeadingZeros", "2 0 0 000000000000000000003 0 3 0", "2\n"),
        ok("SignEndsNumber", "2 0 0 3-4 3 4", "2\n"),
        ok("TabsAndLineEnds", "2\r\n0\t0\r\n2\t1\n1\r\n2\n", "2\n"),
        ok("LimitsOfTheRange", "1 -2147483648 2147483647 0 0", "1\n")),
    byname());

INSTANTIATE_TEST_SUITE_P(
    Decisions, Job,
    testing::Values(
        ok("SumsBeyond32Bits", "2 2147483000 0 2147483647 0 1000 0", "2\n"),
        ok("WholeRangeApart", "2 -2147483648 -2147483648 2147483647 2147483647 2147483647 2147483647", "1\n"),
        ok("RepeatedPointsAfterFullWindow", "4 0 0 1 1 2 2 2 2 0 0", "2\n"),
        no("CountOutOfRange", "2147483648 0 0", "the count is out of the 32-bit range"),
        no("CountNegative", "-1 0 0", "the count -1 is negative"),
        no("CountAboveCapacity", "102401", "the count 102401 is above 102400"),
        no("CoordinateAboveRange", "1 0 2147483648 1 1", "the y of point 1 is out of the 32-bit range"),
        no("CoordinateBelowRange", "1 -2147483649 0 1 1", "the x of point 1 is out of the 32-bit range"),
        no("SideOutOfRange", "1 0 0 1 99999999999999999999", "the side length b is out of the 32-bit range"),
        no("PointMissing", "3 0 0 1 1", "the x of point 3 is missing"),
        no("CoordinateIsText", "2 0 0 1 x 1 1", "the y of point 2 is not a number"),
        no("SideMissing", "1 0 0 5", "the side length b is missing"),
        no("SideIsLoneSign", "1 0 0 5 -", "the side length b is not a number"),
        no("SideNegative", "1 0 0 -1 5", "the side length a is negative"),
        no("SecondSideNegative", "1 0 0 1 -5", "the side length b is negative"),
        no("TextGluedToNumber", "1 0x1 1 1", "the y of point 1 is not a number")),
    byname());

// A job of n points (k, y(k)) for k from 0, then the sides.
template <class Y>
std::string linejob(int n, Y y, const std::string& sides) {
  std::string job = std::to_string(n) + "\n";
  for (int k = 0; k < n; k++) job += std::to_string(k) + " " + std::to_string(y(k)) + "\n";
  return job + sides + "\n";
}

// 102400 points, distinct y values, and windows tall enough that ranges reach the last position.
TEST(Job, LargestJobWithTallWindows) {
  Scratch s;
  spit(s.work / "tolvaric.in", linejob(102400, [](int k) { return k * 7919LL % 102400; }, "99 200000"));
  expect(s, run(s), 0, "100\n", "");
}

// Under any limit on its address space the largest job gets its result or status 2 with a
// message, never a crash; 127 is the loader's, when the libraries do not fit. With less room
// still, the result file's stream is the first thing that cannot be had.
TEST(Job, LargestJobUnderAnyAddressSpaceLimit) {
  if (sanitized || windows) GTEST_SKIP() << "no address-space limit under AddressSanitizer or wine";
  Scratch s;
  spit(s.work / "tolvaric.in", linejob(102400, [](int k) { return k; }, "9 9"));
  int short_ = 0;
  for (rlim_t kib = 16 << 10; kib >= 6 << 10; kib -= 128) {
    Outcome o = run(s, bounded, kib << 10);
    if (o.status == 127 || o.status == cannot) continue;
    if (o.status == 0) {
      EXPECT_EQ(slurp(s.work / "tolvaric.out"), "10\n") << kib << " KiB";
      continue;
    }
    short_++;
    EXPECT_EQ(o.status, 2) << kib << " KiB";
    EXPECT_TRUE(o.err == "tolvaric: tolvaric.in: out of memory for 102400 points\n" ||
                o.err == "tolvaric: tolvaric.out: Cannot allocate memory\n")
        << kib << " KiB: " << o.err;
    EXPECT_EQ(slurp(s.work / "tolvaric.out"), "") << kib << " KiB";
  }
  EXPECT_GT(short_, 0) << "no limit left the solver short of memory";
}

// A job file that cannot be opened for what it is, or is not, is no job: the result is 0.
struct NoJobCase : named {
  void (*arrange)(const Scratch&);
  bool unprivileged;
};

class NoJob : public testing::TestWithParam<NoJobCase> {};

TEST_P(NoJob, ResultIsZero) {
  const NoJobCase& c = GetParam();
  Scratch s;
  c.arrange(s);
  Outcome o = run(s, c.unprivileged ? unprivileged : plain);
  if (o.status == cannot) GTEST_SKIP() << "cannot run the solver as an unprivileged user here";
  expect(s, o, 0, "0\n", "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, NoJob,
    testing::Values(
        NoJobCase{"Folder", [](const Scratch& s) { fs::create_directory(s.work / "tolvaric.in"); }, false},
        NoJobCase{"DanglingLink", [](const Scratch& s) { fs::create_symlink("missing.in", s.work / "tolvaric.in"); },
                  false},
        NoJobCase{"LinkLoop", [](const Scratch& s) { fs::create_symlink("tolvaric.in", s.work / "tolvaric.in"); },
                  false},
        NoJobCase{"NoPermission",
                  [](const Scratch& s) {
                    spit(s.work / "tolvaric.in", "1 0 0 1 1\n");
                    fs::permissions(s.work / "tolvaric.in", fs::perms::none);
                    fs::permissions(s.root, fs::perms::owner_all | fs::perms::others_exec);
                    fs::permissions(s.work, fs::perms::all);
                  },
                  true},
        NoJobCase{"Socket",
                  [](const Scratch& s) {
                    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                    sockaddr_un a{};
                    a.sun_family = AF_UNIX;
                    std::string p = (s.work / "tolvaric.in").string();
                    ASSERT_LT(p.size(), sizeof a.sun_path);
                    std::memcpy(a.sun_path, p.c_str(), p.size() + 1);
                    ASSERT_EQ(bind(fd, (sockaddr*)&a, sizeof a), 0);
                    close(fd);  // the socket file stays
                  },
                  false}),
    byname());

// A job file that the process cannot open for want of a descriptor is a failure, not no job.
TEST(Job, NoDescriptorLeftIsAFailure) {
  if (windows) GTEST_SKIP() << "wine needs descriptors of its own";
  Scratch s;
  spit(s.work / "tolvaric.in", "2 0 0 1 1 1 1\n");
  spit(s.work / "tolvaric.out", "stale result\n");
  // 0, 1 and 2, and the result file: nothing is left for the job file.
  expect(s, launch(s, {solver}, false, 0, 4), 2, "", "tolvaric: tolvaric.in: Too many open files\n");
}

TEST(Job, OnePointPastCapacityIsRefused) {
  Scratch s;
  spit(s.work / "tolvaric.in", linejob(102401, [](int k) { return k; }, "1 1"));
  expect(s, run(s), 1, "", "tolvaric: tolvaric.in: the count 102401 is above 102400\n");
}

// Reading stops once the outcome is known, in the memory of the job alone, whatever follows.
TEST(Stream, EndlessZeros) {
  Scratch s;
  fs::create_symlink("/dev/zero", s.work / "tolvaric.in");
  expect(s, run(s, bounded), 0, "0\n", "");
}

TEST(Stream, SparseTailOfGigabytes) {
  Scratch s;
  spit(s.work / "tolvaric.in", "2 0 0 1 1 1 1\n");
  fs::resize_file(s.work / "tolvaric.in", 8ull << 30);
  expect(s, run(s, bounded), 0, "2\n", "");
}

// A FIFO whose writer sends the job and keeps it open: the result comes without an end of file
// (the line end after b, or after a count of 0, decides).
TEST(Stream, PipeHeldOpen) {
  for (std::string job : {"2 0 0 1 1 1 1\n", "0\n"}) {
    Scratch s;
    fs::path in = s.work / "tolvaric.in";
    ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
    int w = open(in.c_str(), O_RDWR);  // a writer that needs no reader yet
    ASSERT_GE(w, 0);
    ASSERT_EQ(write(w, job.data(), job.size()), (ssize_t)job.size());
    expect(s, run(s, bounded), 0, job == "0\n" ? "0\n" : "2\n", "");
    close(w);
  }
}

// A FIFO that sends digits without end inside b: refused at the eleventh significant digit.
TEST(Stream, EndlessDigits) {
  Scratch s;
  fs::path in = s.work / "tolvaric.in";
  ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
  int w = open(in.c_str(), O_RDWR | O_NONBLOCK);  // a writer before the solver opens it
  ASSERT_GE(w, 0);
  ASSERT_EQ(write(w, "1 0 0 5 1", 9), 9);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    std::string digits(4096, '7');
    while (!stop)
      if (write(w, digits.data(), digits.size()) < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  Outcome o = run(s, bounded);
  stop = true;
  writer.join();
  close(w);
  expect(s, o, 1, "", "tolvaric: tolvaric.in: the side length b is out of the 32-bit range\n");
}

// A job file that opens but cannot be read is a failure, never a result.
TEST(Stream, ReadError) {
  Scratch s;
  fs::create_symlink("/proc/self/mem", s.work / "tolvaric.in");  // its first read fails with EIO
  const char* why = windows ? "Invalid argument" : "Input/output error";  // the runtime's words
  expect(s, run(s), 2, "", std::string("tolvaric: tolvaric.in: ") + why + "\n");
}

// The result file as the job file under another name: the job survives, and a link to a job
// file that does not exist creates none.
TEST(Stream, ResultFileIsTheJobFile) {
  enum { symbolic, hard, dangling, chain };
  for (int how : {symbolic, hard, dangling, chain}) {
    if (how == dangling && windows) continue;  // wine shows a Unix link that leads nowhere as no file
    Scratch s;
    const std::string job = "1 0 0 1 1\n";
    if (how != dangling) spit(s.work / "tolvaric.in", job);
    if (how == hard) {
      fs::create_hard_link(s.work / "tolvaric.in", s.work / "tolvaric.out");
    } else if (how == chain) {  // out -> sub/link -> ../tolvaric.in
      fs::create_directory(s.work / "sub");
      fs::create_symlink("../tolvaric.in", s.work / "sub" / "link");
      fs::create_symlink("sub/link", s.work / "tolvaric.out");
    } else {
      fs::create_symlink("tolvaric.in", s.work / "tolvaric.out");
    }
    Outcome o = run(s);
    EXPECT_EQ(o.status, 2) << "case " << how;
    EXPECT_EQ(o.err, lines("tolvaric: tolvaric.out: is the same file as tolvaric.in\n")) << "case " << how;
    if (how == dangling)
      EXPECT_FALSE(fs::exists(s.work / "tolvaric.in"));
    else
      EXPECT_EQ(slurp(s.work / "tolvaric.in"), job) << "case " << how;
  }
}

// A result file that is a pipe whose reader has gone: the write fails and says so.
TEST(Stream, ResultPipeWithoutReader) {
  if (windows) GTEST_SKIP() << "wine keeps a pipe's read end open itself";
  Scratch s;
  fs::path in = s.work / "tolvaric.in", out = s.work / "tolvaric.out";
  ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
  // Both ends held before the solver starts, so that its opens never wait.
  int w = open(in.c_str(), O_RDWR);
  int r = open(out.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(w, 0);
  ASSERT_GE(r, 0);
  std::atomic<bool> done{false};
  std::thread feeder([&] {
    // The solver opens the result file before it reads: once it has taken the first bytes of
    // the job, the reader can go; the line end after b then lets it answer.
    ASSERT_EQ(write(w, "1 0 0 1 1", 9), 9);
    int queued = 1;
    while (!done && ioctl(w, FIONREAD, &queued) == 0 && queued > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    close(r);
    ASSERT_EQ(write(w, "\n", 1), 1);
  });
  Outcome o = run(s);
  done = true;
  feeder.join();
  close(w);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, lines("tolvaric: tolvaric.out: Broken pipe\n"));
}

// The result file cannot be created or written: status 2 and a message, never success.
struct FaultCase : named {
  void (*arrange)(const Scratch&);
  const char* why;
  bool unprivileged;
  const char* whyWindows = nullptr;  // where the Windows runtime words it otherwise
};

class ResultFile : public testing::TestWithParam<FaultCase> {};

TEST_P(ResultFile, FailsWithStatusTwo) {
  const FaultCase& c = GetParam();
  Scratch s;
  spit(s.work / "tolvaric.in", "1 0 0 1 1");
  c.arrange(s);
  Outcome o = run(s, c.unprivileged ? unprivileged : plain);
  if (o.status == cannot) GTEST_SKIP() << "cannot run the solver as an unprivileged user here";
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  const char* why = windows && c.whyWindows ? c.whyWindows : c.why;
  EXPECT_EQ(o.err, lines(std::string("tolvaric: tolvaric.out: ") + why + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ResultFile,
    testing::Values(
        FaultCase{"FolderInItsPlace", [](const Scratch& s) { fs::create_directory(s.work / "tolvaric.out"); },
                  "Is a directory", false, "Permission denied"},
        FaultCase{"LinkIntoMissingFolder",
                  [](const Scratch& s) { fs::create_symlink("missing/tolvaric.out", s.work / "tolvaric.out"); },
                  "No such file or directory", false},
        FaultCase{"ReadOnlyFolder",
                  [](const Scratch& s) {
                    fs::permissions(s.root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
                    fs::permissions(s.work, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
                  },
                  "Permission denied", true},
        FaultCase{"DiskFull", [](const Scratch& s) { fs::create_symlink("/dev/full", s.work / "tolvaric.out"); },
                  "No space left on device", false}),
    byname());

}  // namespace
