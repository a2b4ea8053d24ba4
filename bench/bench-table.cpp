// bench-table: times the solver as a whole process on generated jobs against the floor (reading
// and parsing alone), and prints a Markdown table of medians.
// usage: bench-table SOLVER FLOOR [RUNS] [--sweep SOLVER] [--plain SOLVER] [--val VALIDATOR]
//        bench-table --jobs DIR
// With --sweep, a column times a second solver on the same files, such as one that only sweeps;
// with --plain, one more, such as one whose sweep keeps the plain tree; with --val, a last row
// times the validator on the largest valid file against the floor. --jobs writes the jobs to
// DIR, as NAME-N.in, for measuring them by other means, and times nothing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gen.h"

namespace fs = std::filesystem;

namespace {

struct sample {
  double ms;
  long kib;  // peak resident set
};

// One run of prog in dir, with arg where there is one; a run that fails ends the bench, by a
// throw that leaves main's scratch folder to be removed.
sample once(const std::string& prog, const fs::path& dir, const char* arg = nullptr) {
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    execl(prog.c_str(), prog.c_str(), arg, (char*)nullptr);
    _exit(127);
  }
  int st;
  rusage ru;
  wait4(pid, &st, 0, &ru);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) throw std::runtime_error(prog + " failed in " + dir.string());
  return {ms, ru.ru_maxrss};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct kind {
  const char* name;
  int shape;  // a shape of the generator's
  long long a, b;
  long long spread = 0;  // the clustered shapes' spread: 0 for the shape's own
};

// The call: the programs to time, the runs of each, or the folder that --jobs writes to.
struct call {
  std::string solver, floor, sweeper, plain, val, jobs;
  int runs = 15;
};

bool readcall(int argc, char** argv, call* c) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i + 1 < args.size();)
    if (args[i] == "--sweep" || args[i] == "--plain" || args[i] == "--val" || args[i] == "--jobs") {
      std::string& to = args[i] == "--sweep" ? c->sweeper : args[i] == "--plain" ? c->plain : args[i] == "--val" ? c->val : c->jobs;
      to = fs::absolute(args[i + 1]);
      args.erase(args.begin() + i, args.begin() + i + 2);
    } else {
      i++;
    }
  if (c->jobs.empty() ? args.size() < 2 || args.size() > 3 : !args.empty()) return false;
  if (c->jobs.empty()) c->solver = fs::absolute(args[0]).string(), c->floor = fs::absolute(args[1]).string();
  if (args.size() > 2) c->runs = std::max(1, std::atoi(args[2].c_str()));
  return true;
}

// The job of kind k with n points.
std::string jobof(const kind& k, int n) {
  genspec g;
  g.n = n, g.shape = k.shape, g.a = k.a, g.b = k.b, g.spread = k.spread;
  std::vector<std::pair<int, int>> pts;
  std::string why;
  if (!genpoints(g, &pts, &why)) throw std::runtime_error(why);
  return jobtext(pts, g.a, g.b);
}

// The table's head: a pair of columns for each other solver.
void head(const std::vector<std::pair<std::string, std::string>>& others) {
  std::printf("| job | n | result | run (ms) | floor (ms) | run / floor | growth | peak (MiB) |");
  for (auto& o : others) std::printf(" %s (ms) | run / %s |", o.first.c_str(), o.first.c_str());
  std::printf("\n| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |");
  for (size_t i = 0; i < others.size(); i++) std::printf(" ---: | ---: |");
  std::printf("\n");
}

// One row: the job in dir, timed in turn on the solver, the floor and the others after a
// warm-up; its run time's median, for the next row's growth.
double timed(const call& c, const std::vector<std::pair<std::string, std::string>>& others, const kind& k, int n,
             const fs::path& dir, double prev) {
  once(c.solver, dir);  // warm-up, file cache included
  once(c.floor, dir);
  for (auto& o : others) once(o.second, dir);
  std::vector<double> run, base;
  std::vector<std::vector<double>> other(others.size());
  long kib = 0;
  for (int r = 0; r < c.runs; r++) {
    sample s = once(c.solver, dir);
    run.push_back(s.ms);
    kib = std::max(kib, s.kib);
    base.push_back(once(c.floor, dir).ms);
    for (size_t i = 0; i < others.size(); i++) other[i].push_back(once(others[i].second, dir).ms);
  }
  std::ifstream res(dir / "tolvaric.out");
  std::string result;
  res >> result;
  double m = median(run), f = median(base);
  char growth[32] = "";
  if (prev > 0) std::snprintf(growth, sizeof growth, "%.2fx", m / prev);
  std::printf("| %s | %d | %s | %.2f | %.2f | %.2f | %s | %.1f |", k.name, n, result.c_str(), m, f, m / f, growth, kib / 1024.0);
  for (auto& o : other) std::printf(" %.2f | %.2f |", median(o), m / median(o));
  std::printf("\n");
  std::fflush(stdout);
  return m;
}

// The last row: the validator on the largest file of the default domain, 65533 points over the
// 32-bit range less the sides, against the floor.
void validator(const call& c, const fs::path& dir) {
  genspec g;
  g.n = 65533;
  g.lo = INT_MIN;
  g.hi = INT_MAX - 100;
  g.a = g.b = 100;
  std::vector<std::pair<int, int>> pts;
  std::string why;
  if (!genpoints(g, &pts, &why)) throw std::runtime_error(why);
  std::ofstream(dir / "tolvaric.in", std::ios::binary) << jobtext(pts, g.a, g.b);
  once(c.val, dir, "tolvaric.in");
  once(c.floor, dir);
  std::vector<double> run, base;
  for (int r = 0; r < c.runs; r++) {
    run.push_back(once(c.val, dir, "tolvaric.in").ms);
    base.push_back(once(c.floor, dir).ms);
  }
  double m = median(run), f = median(base);
  std::printf("\n| validator on | n | val (ms) | floor (ms) | val / floor |\n| --- | ---: | ---: | ---: | ---: |\n");
  std::printf("| the largest valid file | %d | %.2f | %.2f | %.2f |\n", g.n, m, f, m / f);
}

// A scratch folder of its own, removed however the bench ends.
struct scratch {
  fs::path dir;
  scratch() {
    std::string t = (fs::temp_directory_path() / "tolvaric-bench-XXXXXX").string();
    if (!mkdtemp(t.data())) throw std::runtime_error(t + ": cannot be made");
    dir = t;
  }
  ~scratch() {
    std::error_code e;
    fs::remove_all(dir, e);
  }
};

// The uniform16, mid, uniform256 and dense windows hold about 16, 64, 256 and 4096 points at
// 102400.
const kind kinds[] = {{"heavy", uniform, 1000000, 3000000},
                      {"narrow", uniform, 0, 0},
                      {"columns", columns, 1000000, 3000000},
                      {"rows", rows, 1000000, 3000000},
                      {"uniform16", uniform, 1443000, 4330000},
                      {"mid", uniform, 2890000, 8660000},
                      {"uniform256", uniform, 5780000, 17320000},
                      {"dense", uniform, 23100000, 69300000},
                      {"clustered", clustered, 1000000, 3000000},
                      {"tight", clustered, 1000000, 3000000, 100000},
                      {"gaussian", gaussian, 1000000, 3000000}};
const int sizes[] = {16384, 32768, 65533, 102400};

}  // namespace

int main(int argc, char** argv) {
  call c;
  if (!readcall(argc, argv, &c)) {
    std::fprintf(stderr,
                 "usage: bench-table SOLVER FLOOR [RUNS] [--sweep SOLVER] [--plain SOLVER] [--val VALIDATOR]\n"
                 "       bench-table --jobs DIR\n");
    return 2;
  }
  try {
    if (!c.jobs.empty()) {
      for (const kind& k : kinds)
        for (int n : sizes)
          std::ofstream(fs::path(c.jobs) / (std::string(k.name) + "-" + std::to_string(n) + ".in"), std::ios::binary)
              << jobof(k, n);
      return 0;
    }
    scratch s;
    // The other solvers, each a column of its own.
    std::vector<std::pair<std::string, std::string>> others;
    if (!c.sweeper.empty()) others.push_back({"sweep only", c.sweeper});
    if (!c.plain.empty()) others.push_back({"plain tree", c.plain});
    head(others);
    for (const kind& k : kinds) {
      double prev = 0;
      for (int n : sizes) {
        std::ofstream(s.dir / "tolvaric.in", std::ios::binary) << jobof(k, n);
        prev = timed(c, others, k, n, s.dir, prev);
      }
    }
    if (!c.val.empty()) validator(c, s.dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench-table: %s\n", e.what());
    return 1;
  }
  return 0;
}
