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
#include <random>
#include <set>
#include <string>
#include <vector>

#include "gen.h"

namespace fs = std::filesystem;

namespace {

struct sample {
  double ms;
  long kib;  // peak resident set
};

// One run of prog in dir, with arg where there is one; exits the bench if the run fails.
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
  if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
    std::fprintf(stderr, "bench-table: %s failed in %s\n", prog.c_str(), dir.c_str());
    std::exit(1);
  }
  return {ms, ru.ru_maxrss};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct kind {
  const char* name;
  int shape;  // a shape of the generator's, unless clustered
  long long a, b;
  bool clustered = false;  // clusters() draws the points
};

// n distinct points in 50 boxes of 2*10^6 by 2*10^6 around centres uniform in [-10^8, 10^8]^2.
std::vector<std::pair<int, int>> clusters(int n) {
  std::mt19937_64 r(1);
  std::uniform_int_distribution<int> centre(-100000000, 100000000), off(-1000000, 1000000);
  std::vector<std::pair<int, int>> c(50), pts;
  for (auto& p : c) p = {centre(r), centre(r)};
  std::set<std::pair<int, int>> seen;
  while ((int)pts.size() < n) {
    auto [cx, cy] = c[r() % c.size()];
    std::pair<int, int> p{cx + off(r), cy + off(r)};
    if (seen.insert(p).second) pts.push_back(p);
  }
  return pts;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string sweeper, plain, val, jobs;
  for (size_t i = 0; i + 1 < args.size();)
    if (args[i] == "--sweep" || args[i] == "--plain" || args[i] == "--val" || args[i] == "--jobs") {
      std::string& to = args[i] == "--sweep" ? sweeper : args[i] == "--plain" ? plain : args[i] == "--val" ? val : jobs;
      to = fs::absolute(args[i + 1]);
      args.erase(args.begin() + i, args.begin() + i + 2);
    } else {
      i++;
    }
  if (jobs.empty() ? args.size() < 2 || args.size() > 3 : !args.empty()) {
    std::fprintf(stderr,
                 "usage: bench-table SOLVER FLOOR [RUNS] [--sweep SOLVER] [--plain SOLVER] [--val VALIDATOR]\n"
                 "       bench-table --jobs DIR\n");
    return 2;
  }
  std::string solver = jobs.empty() ? fs::absolute(args[0]).string() : "", floor = jobs.empty() ? fs::absolute(args[1]).string() : "";
  int runs = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 15;
  // Mid-density and dense windows hold about 64 and 4096 points at 102400.
  const kind kinds[] = {{"heavy", uniform, 1000000, 3000000},   {"narrow", uniform, 0, 0},
                        {"columns", columns, 1000000, 3000000}, {"rows", rows, 1000000, 3000000},
                        {"mid", uniform, 2890000, 8660000},     {"dense", uniform, 23100000, 69300000},
                        {"clustered", uniform, 1000000, 3000000, true}};
  const int sizes[] = {16384, 32768, 65533, 102400};
  std::string t = (fs::temp_directory_path() / "tolvaric-bench-XXXXXX").string();
  fs::path dir = mkdtemp(t.data());
  // The other solvers, each a column of its own.
  std::vector<std::pair<std::string, std::string>> others;
  if (!sweeper.empty()) others.push_back({"sweep only", sweeper});
  if (!plain.empty()) others.push_back({"plain tree", plain});

  if (jobs.empty()) {
    std::printf("| job | n | result | run (ms) | floor (ms) | run / floor | growth | peak (MiB) |");
    for (auto& o : others) std::printf(" %s (ms) | run / %s |", o.first.c_str(), o.first.c_str());
    std::printf("\n| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |");
    for (size_t i = 0; i < others.size(); i++) std::printf(" ---: | ---: |");
    std::printf("\n");
  }
  for (const kind& k : kinds) {
    double prev = 0;
    for (int n : sizes) {
      genspec g;
      g.n = n;
      g.shape = k.shape;
      g.a = k.a;
      g.b = k.b;
      std::vector<std::pair<int, int>> pts;
      std::string why;
      if (k.clustered)
        pts = clusters(n);
      else if (!genpoints(g, &pts, &why))
        return std::fprintf(stderr, "bench-table: %s\n", why.c_str()), 1;
      if (!jobs.empty()) {
        std::ofstream(fs::path(jobs) / (std::string(k.name) + "-" + std::to_string(n) + ".in"), std::ios::binary)
            << jobtext(pts, g.a, g.b);
        continue;
      }
      std::ofstream(dir / "tolvaric.in", std::ios::binary) << jobtext(pts, g.a, g.b);
      once(solver, dir);  // warm-up, file cache included
      once(floor, dir);
      for (auto& o : others) once(o.second, dir);
      std::vector<double> run, base;
      std::vector<std::vector<double>> other(others.size());
      long kib = 0;
      for (int r = 0; r < runs; r++) {
        sample s = once(solver, dir);
        run.push_back(s.ms);
        kib = std::max(kib, s.kib);
        base.push_back(once(floor, dir).ms);
        for (size_t i = 0; i < others.size(); i++) other[i].push_back(once(others[i].second, dir).ms);
      }
      std::ifstream res(dir / "tolvaric.out");
      std::string result;
      res >> result;
      double m = median(run), f = median(base);
      char growth[32] = "";
      if (prev > 0) std::snprintf(growth, sizeof growth, "%.2fx", m / prev);
      std::printf("| %s | %d | %s | %.2f | %.2f | %.2f | %s | %.1f |", k.name, n, result.c_str(), m, f, m / f, growth,
                  kib / 1024.0);
      for (auto& o : other) std::printf(" %.2f | %.2f |", median(o), m / median(o));
      std::printf("\n");
      std::fflush(stdout);
      prev = m;
    }
  }
  if (!val.empty() && jobs.empty()) {
    // The largest file of the default domain: 65533 points over the 32-bit range, less the sides.
    genspec g;
    g.n = 65533;
    g.lo = INT_MIN;
    g.hi = INT_MAX - 100;
    g.a = g.b = 100;
    std::vector<std::pair<int, int>> pts;
    std::string why;
    if (!genpoints(g, &pts, &why)) return std::fprintf(stderr, "bench-table: %s\n", why.c_str()), 1;
    std::ofstream(dir / "tolvaric.in", std::ios::binary) << jobtext(pts, g.a, g.b);
    once(val, dir, "tolvaric.in");
    once(floor, dir);
    std::vector<double> run, base;
    for (int r = 0; r < runs; r++) {
      run.push_back(once(val, dir, "tolvaric.in").ms);
      base.push_back(once(floor, dir).ms);
    }
    double m = median(run), f = median(base);
    std::printf("\n| validator on | n | val (ms) | floor (ms) | val / floor |\n| --- | ---: | ---: | ---: | ---: |\n");
    std::printf("| the largest valid file | %d | %.2f | %.2f | %.2f |\n", g.n, m, f, m / f);
  }
  fs::remove_all(dir);
  return 0;
}
