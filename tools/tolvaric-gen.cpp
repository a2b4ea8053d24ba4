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

int main(int argc, char** argv) {
  if (asked(argc, argv, name, usage)) return 0;
  genspec g;
  const char* out = nullptr;
  for (int i = 1; i < argc; i++) {
    std::string o = argv[i], why;
    bool ours = o == "-o" || o == "--seed";
    // With a null value genoption only looks the name up, so an unknown last word is reported as
    // unknown, not as lacking a value.
    if (!ours && !genoption(o, nullptr, &g, &why)) return fail(why);  // unknown, or no such shape
    if (i + 1 == argc) return fail(o + ": needs a value");
    const char* v = argv[++i];
    if (o == "-o") {
      out = std::strcmp(v, "-") == 0 ? nullptr : v;
    } else if (o == "--seed" && std::strcmp(v, "random") == 0) {
      std::random_device rd;
      // The shift binds tighter than ^: one draw fills the high 32 bits, another the low, and the
      // clock is mixed over both.
      g.seed = (uint64_t)rd() << 32 ^ rd() ^ (uint64_t)std::chrono::steady_clock::now().time_since_epoch().count();
      std::fprintf(stderr, "%s: --seed %llu\n", name, (unsigned long long)g.seed);
    } else if (o == "--seed") {
      g.seed = seedof(v);
    } else if (!genoption(o, v, &g, &why)) {
      return fail(why);
    }
  }
  std::vector<std::pair<int, int>> pts;
  std::string why;
  if (!genpoints(g, &pts, &why)) return fail(why);
  std::string job = jobtext(pts, g.a, g.b);
  // Opened only once the points are made, because "wb" empties an existing FILE: settings that are
  // refused leave it as it was.
  FILE* f = out ? std::fopen(out, "wb") : stdout;
  errno = 0;
  bool wrote = f && std::fwrite(job.data(), 1, job.size(), f) == job.size();
  // fclose stands before the test of wrote, so the file is closed after a short write too. Its
  // result counts because buffered bytes may fail only when flushed, after fwrite has reported
  // them all written.
  if (!f || std::fclose(f) != 0 || !wrote) {
    std::fprintf(stderr, "%s: %s: %s\n", name, out ? out : "standard output", errno ? std::strerror(errno) : "write failed");
    return 2;
  }
  return 0;
}
