// tolvaric-gen: writes a job, the same one for the same settings, to standard output or a file.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "cli.h"
#include "gen.h"

static const char name[] = "tolvaric-gen";
static const char usage[] =
    "usage: tolvaric-gen [-n COUNT] [--lo L] [--hi H] [-a A] [-b B]\n"
    "                    [--shape uniform|columns|rows|repeats|limits] [--lines K] [--seed S] [-o FILE]\n"
    "A seed is any text: a whole number as it stands, other text hashed; --seed random draws one\n"
    "and prints it on standard error. -o - is standard output, the default.\n";

static int fail(const std::string& why) { return wrongcall(name, why, usage); }

static bool whole(const char* s, long long* v) {
  char* e;
  errno = 0;
  *v = std::strtoll(s, &e, 10);
  return *s && !*e && errno == 0;
}

int main(int argc, char** argv) {
  if (asked(argc, argv, name, usage)) return 0;
  genspec g;
  const char* out = nullptr;
  for (int i = 1; i < argc; i++) {
    std::string o = argv[i];
    static const char* const known[] = {"-n", "--lo", "--hi", "-a", "-b", "--shape", "--lines", "--seed", "-o"};
    if (std::find(std::begin(known), std::end(known), o) == std::end(known)) return fail("unknown option " + o);
    if (i + 1 == argc) return fail(o + ": needs a value");
    const char* v = argv[++i];
    long long m = 0;
    if (o == "-o") {
      out = std::strcmp(v, "-") == 0 ? nullptr : v;
    } else if (o == "--shape") {
      g.shape = -1;
      for (int s = 0; s < nshapes; s++)
        if (std::strcmp(v, shapenames[s]) == 0) g.shape = s;
      if (g.shape < 0) return fail(std::string("unknown shape ") + v);
    } else if (o == "--seed") {
      if (std::strcmp(v, "random") == 0) {
        std::random_device rd;
        g.seed = (uint64_t)rd() << 32 ^ rd() ^ (uint64_t)std::chrono::steady_clock::now().time_since_epoch().count();
        std::fprintf(stderr, "%s: --seed %llu\n", name, (unsigned long long)g.seed);
      } else {
        g.seed = seedof(v);
      }
    } else if (!whole(v, &m)) {
      return fail(o + ": " + v + " is not a whole number");
    } else if (o == "-n" || o == "--lines") {
      if (m < 0 || m > 100000000) return fail(o + ": out of range");
      (o == "-n" ? g.n : g.lines) = (int)m;
    } else if (o == "--lo") {
      g.lo = m;
    } else if (o == "--hi") {
      g.hi = m;
    } else if (o == "-a" || o == "-b") {
      if (m < 0 || m > INT_MAX) return fail(o + ": " + v + " is not a side length from 0 to 2147483647");
      (o == "-a" ? g.a : g.b) = m;
    }
  }
  std::vector<std::pair<int, int>> pts;
  std::string why;
  if (!genpoints(g, &pts, &why)) return fail(why);
  std::string job = jobtext(pts, g.a, g.b);
  FILE* f = out ? std::fopen(out, "wb") : stdout;
  errno = 0;
  bool wrote = f && std::fwrite(job.data(), 1, job.size(), f) == job.size();
  if (!f || std::fclose(f) != 0 || !wrote) {
    std::fprintf(stderr, "%s: %s: %s\n", name, out ? out : "standard output", errno ? std::strerror(errno) : "write failed");
    return 2;
  }
  return 0;
}
