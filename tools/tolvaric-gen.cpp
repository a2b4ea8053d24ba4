// tolvaric-gen: writes a job, the same one for the same settings, to standard output or a file.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gen.h"

static const char usage[] =
    "usage: tolvaric-gen [-n COUNT] [--lo L] [--hi H] [-a A] [-b B]\n"
    "                    [--shape uniform|columns|rows|repeats|limits] [--lines K] [--seed S] [-o FILE]\n";

static int fail(const std::string& why) {
  std::fprintf(stderr, "tolvaric-gen: %s\n%s", why.c_str(), usage);
  return 2;
}

static bool whole(const char* s, long long* v) {
  char* e;
  errno = 0;
  *v = std::strtoll(s, &e, 10);
  return *s && !*e && errno == 0;
}

int main(int argc, char** argv) {
  genspec g;
  const char* out = nullptr;
  for (int i = 1; i < argc; i++) {
    std::string o = argv[i];
    if (o == "-h" || o == "--help") return std::fputs(usage, stdout), 0;
    if (i + 1 == argc) return fail(o + ": needs a value");
    const char* v = argv[++i];
    long long m = 0;
    if (o == "-o") {
      out = v;
    } else if (o == "--shape") {
      g.shape = -1;
      for (int s = 0; s < nshapes; s++)
        if (std::strcmp(v, shapenames[s]) == 0) g.shape = s;
      if (g.shape < 0) return fail(std::string("unknown shape ") + v);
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
    } else if (o == "--seed") {
      g.seed = (uint64_t)m;
    } else {
      return fail("unknown option " + o);
    }
  }
  std::vector<std::pair<int, int>> pts;
  std::string why;
  if (!genpoints(g, &pts, &why)) return fail(why);
  std::string job = jobtext(pts, g.a, g.b);
  FILE* f = out ? std::fopen(out, "wb") : stdout;
  if (!f) return fail(std::string(out) + ": " + std::strerror(errno));
  bool wrote = std::fwrite(job.data(), 1, job.size(), f) == job.size();
  if (std::fclose(f) != 0 || !wrote) return fail(std::string(out ? out : "standard output") + ": write failed");
  return 0;
}
