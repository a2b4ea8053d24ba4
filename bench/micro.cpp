// Micro-benchmarks of the solver's parts on the heavy job: reading, preparing, one sweep on each
// tree, both orientations as the solver finds them, and one update of the plain tree.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "gen.h"
#include "job.h"
#include "tree.h"
#include "wide.h"

namespace {

points arrays;
workspace space;
tree t;

// The heavy job: distinct points uniform in [-1e8, 1e8]^2, a = 1e6, b = 3e6.
std::string heavy(int count) {
  genspec g;
  g.n = count;
  g.a = 1000000;
  g.b = 3000000;
  std::vector<std::pair<int, int>> pts;
  std::string why;
  genpoints(g, &pts, &why);
  return jobtext(pts, g.a, g.b);
}

void load(const std::string& job, int* a, int* b) {
  std::string why;
  readjob(job.data(), job.size(), arrays, a, b, &why);
}

void Read(benchmark::State& st) {
  std::string job = heavy((int)st.range(0));
  int a, b;
  for (auto _ : st) load(job, &a, &b);
  st.SetBytesProcessed(st.iterations() * (int64_t)job.size());
}

void Prepare(benchmark::State& st) {
  std::string job = heavy((int)st.range(0));
  int a, b;
  for (auto _ : st) {
    st.PauseTiming();
    load(job, &a, &b);  // prepare sorts in place: start each round from the order read
    st.ResumeTiming();
    benchmark::DoNotOptimize(prepare(arrays, space));
  }
}

// One sweep of the heavy job, on the plain tree or on the wide one.
int plainsweep(int w, int h) { return sweep(arrays, t, w, h); }
int wide(int w, int h) { return widesweep(arrays, space.wide, w, h); }

template <int (*run)(int, int)>
void Sweep(benchmark::State& st) {
  std::string job = heavy((int)st.range(0));
  int a, b;
  load(job, &a, &b);
  prepare(arrays, space);
  for (auto _ : st) benchmark::DoNotOptimize(run(a, b));
}

// Both orientations as the solver runs them, the bands' scratch kept from the warm-up.
void Orientations(benchmark::State& st) {
  std::string job = heavy((int)st.range(0));
  int a, b, straight, turned;
  load(job, &a, &b);
  prepare(arrays, space);
  for (auto _ : st) {
    arrays.byy = nullptr;  // as after prepare
    orientations(arrays, space, a, b, &straight, &turned);
    benchmark::DoNotOptimize(straight);
  }
}

// Pairs of add and remove over ranges as wide as the heavy job's, on a tree of n positions.
void Change(benchmark::State& st) {
  int n = (int)st.range(0);
  clear(t, n);
  std::mt19937 rng(1);
  std::vector<std::pair<int, int>> rs(4096);
  for (auto& [l, r] : rs) {
    l = std::uniform_int_distribution<int>(1, n)(rng);
    r = std::min(n, l + n / 64);
  }
  for (auto _ : st)
    for (auto [l, r] : rs) {
      change(t, l, r, 1, 0, n + 5, 1);
      change(t, l, r, 1, 0, n + 5, -1);
    }
  st.SetItemsProcessed(st.iterations() * 2 * (int64_t)rs.size());
}

const std::vector<int64_t> sizes = {16384, 65533, 102400};

BENCHMARK(Read)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(Prepare)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(Sweep<plainsweep>)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(Sweep<wide>)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(Orientations)->ArgsProduct({sizes})->Unit(benchmark::kMillisecond);
BENCHMARK(Change)->ArgsProduct({sizes})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
