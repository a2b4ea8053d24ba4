// tolvaric-stress: runs a solution on generated jobs against tolvaric's own count, stops at the
// first job it gets wrong, shrinks that job while the fault holds, and reports it with the
// placement that explains the right count. POSIX only: it runs the solution in a process group
// of its own, under a time limit.
//
// Exit status: 0 no run failed, 1 a failure was found and saved, 2 a wrong call, a COMMAND that
// cannot be started, or a file that cannot be written.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "answer.h"
#include "cli.h"
#include "coverage.h"
#include "gen.h"
#include "job.h"
#include "placement.h"

namespace fs = std::filesystem;

static const char usage[] =
    "usage: tolvaric-stress [OPTIONS] -- COMMAND [ARG...]\n"
    "Runs COMMAND on generated jobs (the job on standard input, the count on standard output)\n"
    "against tolvaric, and shrinks the first job it gets wrong.\n"
    "  --runs N          runs at most, 1000 by default\n"
    "  --seconds S       stop after S seconds\n"
    "  --seed S          run k uses seed S + k; drawn at random and printed by default\n"
    "  --gen 'OPTIONS'   tolvaric-gen's options for the jobs; by default small jobs of every shape\n"
    "  --jobs N          runs at once, 1 by default\n"
    "  --time-limit S    seconds a run, 2 by default; the run's process group is then killed\n"
    "  --file-io         run COMMAND in a folder of its own, with tolvaric.in and tolvaric.out\n"
    "  --shrink-runs N   runs the shrinking may take, 500 by default\n"
    "  --save DIR        where the failing job goes, tolvaric-stress by default\n";

namespace {

const char tool[] = "tolvaric-stress";

struct settings {
  long long runs = 1000;
  double seconds = 0;  // 0: no bound
  uint64_t seed = 0;
  bool drawn = true;
  bool custom = false;  // jobs from gen's options rather than small ones
  genspec gen;
  int jobs = 1;
  double limit = 2;
  bool fileio = false;
  int shrinkruns = 500;
  std::string save = "tolvaric-stress";
  std::string path;  // COMMAND, found on PATH
  std::vector<std::string> argv;
};

enum { ok, wa, pe, re, tle, verdicts, nostart = verdicts };
const char* const names[verdicts] = {"OK", "WA", "PE", "RE", "TLE"};

struct job {
  std::vector<std::pair<int, int>> pts;
  long long a, b;
};

struct outcome {
  int verdict;
  std::string said;  // what the solution did: "answered 6", "exit status 3", ...
};

// The core's arrays are one for the process: one job is solved at a time.
std::mutex core;

int rightcount(const std::string& text) {
  std::lock_guard<std::mutex> hold(core);
  int res = 0;
  std::string why;
  solve(text.data(), text.size(), &res, &why);  // generated jobs are always solved
  return res;
}

// Waits for pid until the time limit; false when it ran over, and then its group is killed.
bool await(pid_t pid, double limit, int* status) {
  int ms = (int)(limit * 1000);
  bool intime = true;
  int pfd = (int)syscall(SYS_pidfd_open, pid, 0);
  if (pfd >= 0) {
    pollfd p{pfd, POLLIN, 0};
    int r;
    do r = poll(&p, 1, ms);
    while (r < 0 && errno == EINTR);
    intime = r > 0;
    close(pfd);
  } else {  // kernels before 5.3
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (waitpid(pid, status, WNOHANG) == 0 && (intime = std::chrono::steady_clock::now() < end))
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (intime) {
      kill(-pid, SIGKILL);  // what it left behind
      return true;
    }
  }
  kill(-pid, SIGKILL);
  waitpid(pid, status, 0);
  return intime;
}

// The first MiB of a file: enough to tell one integer from anything else.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::string s;
  char b[4096];
  while (s.size() < (1 << 20) && f.read(b, sizeof b).gcount() > 0) s.append(b, f.gcount());
  return s;
}

// One worker's folder, where COMMAND runs.
struct runner {
  const settings& set;
  fs::path dir;
  std::string in, out;  // where the job goes and the answer comes from

  explicit runner(const settings& s) : set(s) {
    std::string t = (fs::temp_directory_path() / "tolvaric-stress-XXXXXX").string();
    if (!mkdtemp(t.data())) throw fs::filesystem_error("cannot make a scratch folder", std::error_code(errno, std::generic_category()));
    dir = t;
    in = (dir / (set.fileio ? "tolvaric.in" : "stdin")).string();
    out = (dir / (set.fileio ? "tolvaric.out" : "stdout")).string();
  }
  ~runner() {
    std::error_code e;
    fs::remove_all(dir, e);
  }

  outcome run(const std::string& text, int want) {
    {
      std::ofstream f(in, std::ios::binary);
      f << text;
    }
    unlink(out.c_str());
    std::vector<char*> args;
    for (const std::string& a : set.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawn, not fork: no page tables copied, so that many workers scale.
    posix_spawn_file_actions_t acts;
    posix_spawn_file_actions_init(&acts);
    posix_spawn_file_actions_addopen(&acts, 0, set.fileio ? "/dev/null" : in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acts, 1, set.fileio ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acts, 2, "/dev/null", O_WRONLY, 0);
    if (set.fileio) posix_spawn_file_actions_addchdir_np(&acts, dir.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setpgroup(&attr, 0);  // a group of its own, killed whole
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid;
    int err = posix_spawn(&pid, set.path.c_str(), &acts, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&acts);
    posix_spawnattr_destroy(&attr);
    if (err) return {nostart, std::strerror(err)};
    int status = 0;
    bool intime = await(pid, set.limit, &status);
    char b[64];
    if (!intime) {
      std::snprintf(b, sizeof b, "ran over the time limit of %g s", set.limit);
      return {tle, b};
    }
    if (WIFSIGNALED(status)) {
      std::snprintf(b, sizeof b, "was killed by signal %d (%s)", WTERMSIG(status), strsignal(WTERMSIG(status)));
      return {re, b};
    }
    if (WEXITSTATUS(status) != 0) return {re, "exited with status " + std::to_string(WEXITSTATUS(status))};
    if (set.fileio && !fs::exists(out)) return {pe, "wrote no tolvaric.out"};
    long long v;
    std::string found;
    if (!oneinteger(slurp(out), &v, &found)) return {pe, "answered " + found + ", not one integer"};
    return {v == want ? ok : wa, "answered " + std::to_string(v)};
  }

  outcome run(const job& j) {
    std::string text = jobtext(j.pts, j.a, j.b);
    return run(text, rightcount(text));
  }
};

// The job of run k.
bool generate(const settings& s, uint64_t seed, job* j, std::string* why) {
  genspec g = s.gen;
  if (s.custom)
    g.seed = seed;
  else
    g = smallspec(seed);
  j->a = g.a;
  j->b = g.b;
  return genpoints(g, &j->pts, why);
}

// Shrinks j while COMMAND keeps the verdict of *o, within the budget: points deleted by halves
// and then one at a time, the sides lowered, the coordinates moved together and towards 0. A
// round that changes nothing ends it: then no single point can go, nor either side be one
// less. *o becomes the outcome on the job kept.
int shrink(runner& r, job& j, outcome* o, int budget, bool* minimal) {
  int used = 0;
  auto holds = [&](const job& c) {
    if (used >= budget) return false;
    used++;
    outcome t = r.run(c);
    if (t.verdict != o->verdict) return false;
    *o = t;
    return true;
  };
  bool changed = true;
  while (changed && used < budget) {
    changed = false;
    for (size_t size = std::max<size_t>(1, j.pts.size() / 2); !j.pts.empty(); size /= 2) {
      for (size_t at = 0; at + size <= j.pts.size();) {
        job c = j;
        c.pts.erase(c.pts.begin() + at, c.pts.begin() + at + size);
        if (holds(c))
          j = c, changed = true;
        else
          at += size;
      }
      if (size == 1) break;
    }
    for (long long job::*side : {&job::a, &job::b})
      for (bool again = true; again;) {
        again = false;
        long long s = j.*side;
        for (long long t : {0LL, s / 2, s - 1}) {
          job c = j;
          c.*side = t;
          if (0 <= t && t < s && holds(c)) {
            j = c, changed = again = true;
            break;
          }
        }
      }
    // The whole job moved so that its least x and y are 0, then each coordinate towards 0.
    if (!j.pts.empty()) {
      long long lx = INT_MAX, hx = INT_MIN, ly = INT_MAX, hy = INT_MIN;
      for (auto [px, py] : j.pts) {
        lx = std::min<long long>(lx, px), hx = std::max<long long>(hx, px);
        ly = std::min<long long>(ly, py), hy = std::max<long long>(hy, py);
      }
      job c = j;
      for (auto& [px, py] : c.pts) {
        if (hx - lx <= INT_MAX) px = (int)(px - lx);
        if (hy - ly <= INT_MAX) py = (int)(py - ly);
      }
      if (c.pts != j.pts && holds(c)) j = c, changed = true;
    }
    for (size_t i = 0; i < j.pts.size(); i++)
      for (int axis = 0; axis < 2; axis++) {
        int s = axis ? j.pts[i].second : j.pts[i].first;
        for (int t : {0, s / 2, s - (s > 0) + (s < 0)}) {
          if (t == s) continue;
          job c = j;
          (axis ? c.pts[i].second : c.pts[i].first) = t;
          if (holds(c)) {
            j = c, changed = true;
            break;
          }
        }
      }
  }
  *minimal = !changed;
  return used;
}

// The path a command name runs: as given when it names a folder, else found on PATH.
std::string findcommand(const std::string& c) {
  if (c.find('/') != std::string::npos) return c;
  const char* p = std::getenv("PATH");
  std::stringstream dirs(p ? p : "/usr/bin:/bin");
  std::string d;
  while (std::getline(dirs, d, ':')) {
    fs::path f = fs::path(d.empty() ? "." : d) / c;
    if (access(f.c_str(), X_OK) == 0) return f.string();
  }
  return "";
}

bool number(const char* s, double lo, double hi, double* v) {
  char* e;
  errno = 0;
  *v = std::strtod(s, &e);
  return *s && !*e && !errno && *v >= lo && *v <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  if (asked(argc, argv, tool, usage)) return 0;
  settings set;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; i++) {
    std::string o = argv[i];
    if (o == "--file-io") {
      set.fileio = true;
      continue;
    }
    if (i + 1 == argc) return wrongcall(tool, o + ": needs a value", usage);
    const char* v = argv[++i];
    double d;
    auto bad = [&] { return wrongcall(tool, o + ": " + v + " is not allowed here", usage); };
    if (o == "--runs") {
      if (!number(v, 1, 1e15, &d) || d != (long long)d) return bad();
      set.runs = (long long)d;
    } else if (o == "--seconds") {
      if (!number(v, 0.001, 1e9, &set.seconds)) return bad();
    } else if (o == "--seed") {
      set.seed = seedof(v), set.drawn = false;
    } else if (o == "--jobs") {
      if (!number(v, 1, 1024, &d) || d != (int)d) return bad();
      set.jobs = (int)d;
    } else if (o == "--time-limit") {
      if (!number(v, 0.001, 1e6, &set.limit)) return bad();
    } else if (o == "--shrink-runs") {
      if (!number(v, 0, 1e9, &d) || d != (int)d) return bad();
      set.shrinkruns = (int)d;
    } else if (o == "--save") {
      set.save = v;
    } else if (o == "--gen") {
      std::istringstream words(v);
      std::string opt, value, why;
      while (words >> opt) {
        if (!(words >> value) && genoption(opt, nullptr, &set.gen, &why)) why = opt + ": needs a value";
        if (!why.empty() || !genoption(opt, value.c_str(), &set.gen, &why)) return wrongcall(tool, "--gen: " + why, usage);
      }
      set.custom = true;
    } else {
      return wrongcall(tool, "unknown option " + o, usage);
    }
  }
  if (i + 1 >= argc) return wrongcall(tool, "no COMMAND after --", usage);
  set.argv.assign(argv + i + 1, argv + argc);
  set.path = findcommand(set.argv[0]);
  if (set.path.empty()) return std::fprintf(stderr, "%s: %s: command not found\n", tool, set.argv[0].c_str()), 2;
  // Inherited by every run: output past 256 MiB is killed by SIGXFSZ, an RE.
  rlimit big{256 << 20, 256 << 20};
  setrlimit(RLIMIT_FSIZE, &big);
  if (set.drawn) {
    std::random_device rd;
    set.seed = ((uint64_t)rd() << 32 ^ rd()) % 1000000000;  // short enough to type again
  }
  std::printf("seed %llu%s\n", (unsigned long long)set.seed, set.drawn ? " (drawn; --seed replays it)" : "");
  std::fflush(stdout);

  // The runs, in order of their seeds; the failure kept is the one of the least seed.
  std::atomic<long long> next{0}, done{0};
  std::atomic<bool> stop{false};
  std::atomic<long long> counts[verdicts] = {};
  std::mutex first;
  long long failed = -1;
  job bad;
  outcome badout;
  std::string trouble;  // a COMMAND that cannot be started, or a job that cannot be made
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  auto work = [&] {
    try {
      runner r(set);
      for (long long k; !stop && (k = next++) < set.runs && (set.seconds == 0 || elapsed() < set.seconds);) {
        job j;
        std::string why;
        outcome o{nostart, ""};
        if (generate(set, set.seed + k, &j, &why)) o = r.run(j);
        std::lock_guard<std::mutex> hold(first);
        if (o.verdict == nostart) {
          trouble = why.empty() ? set.argv[0] + ": " + o.said : "--gen: " + why;
          stop = true;
          break;
        }
        counts[o.verdict]++;
        done++;
        if (o.verdict != ok && (failed < 0 || k < failed)) failed = k, bad = j, badout = o, stop = true;
      }
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> hold(first);
      trouble = e.what();
      stop = true;
    }
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < set.jobs; w++) workers.emplace_back(work);
  bool tty = isatty(2);
  auto progress = [&] {
    std::string v;
    for (int k = 0; k < verdicts; k++)
      if (counts[k]) v += std::string(", ") + names[k] + " " + std::to_string(counts[k]);
    std::fprintf(stderr, "\r\033[Kruns %lld, %.0f a second%s", (long long)done, done / std::max(elapsed(), 1e-9), v.c_str());
  };
  while (tty && !stop && done < set.runs && (set.seconds == 0 || elapsed() < set.seconds)) {
    progress();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  for (std::thread& t : workers) t.join();
  if (tty) std::fprintf(stderr, "\r\033[K");
  if (!trouble.empty()) return std::fprintf(stderr, "%s: %s\n", tool, trouble.c_str()), 2;
  double took = elapsed();
  if (failed < 0) {
    std::printf("%lld runs, all OK, in %.1f s (%.0f a second)\n", (long long)done, took, done / std::max(took, 1e-9));
    return 0;
  }

  uint64_t seed = set.seed + failed;
  job orig = bad;
  bool minimal = false;
  int used;
  try {
    runner r(set);
    used = shrink(r, bad, &badout, set.shrinkruns, &minimal);
  } catch (const std::exception& e) {
    return std::fprintf(stderr, "%s: %s\n", tool, e.what()), 2;
  }
  std::string name = std::string(names[badout.verdict]) + "-" + std::to_string(seed);
  fs::path shrunk = fs::path(set.save) / (name + ".in"), whole = fs::path(set.save) / (name + ".orig.in");
  std::string text = jobtext(bad.pts, bad.a, bad.b);
  std::error_code e;
  fs::create_directories(set.save, e);
  std::ofstream(shrunk, std::ios::binary) << text;
  std::ofstream(whole, std::ios::binary) << jobtext(orig.pts, orig.a, orig.b);
  if (!fs::exists(shrunk) || !fs::exists(whole))
    return std::fprintf(stderr, "%s: %s: cannot write the jobs there\n", tool, set.save.c_str()), 2;

  std::printf("%s at seed %llu, run %lld: %zu points, shrunk to %zu in %d runs%s\n", names[badout.verdict],
              (unsigned long long)seed, failed + 1, orig.pts.size(), bad.pts.size(), used,
              minimal ? "" : " (the shrinking's budget ran out)");
  std::printf("saved %s, the shrunk job, and %s, the job as generated\n", shrunk.c_str(), whole.c_str());
  if (std::count(text.begin(), text.end(), '\n') < 30) {
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) std::printf("  %s\n", l.c_str());
  }
  int a, b;
  std::string why;
  readjob(text.data(), text.size(), &a, &b, &why);
  prepare();
  placement p = bestplace(a, b);
  std::printf("the solution %s; the count is %d:\n%s", badout.said.c_str(), p.count, shown(p, a, b, "  ").c_str());
  return std::fflush(stdout) == 0 ? 1 : 2;
}
