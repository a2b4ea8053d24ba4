// A problem package's test set: named jobs drawn from a seed within a domain, chosen to reach
// the problem's edge cases, and the wrong solutions that they must catch. A case is scaled into
// the domain where it can be; one that the domain cannot hold is left out with the reason, and
// every case made is valid in it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "domain.h"
#include "gen.h"

// A job as the tools hold it: the points in the order listed, and the side lengths.
struct testjob {
  std::vector<std::pair<int, int>> pts;  // in the order listed
  long long a = 0, b = 0;
};

// One row of the set: its name, what it is for, and its maker, which builds it within d from
// seed or says why d cannot hold it.
struct testcase {
  const char* name;  // the file's name, without .in
  const char* what;  // what it reaches or catches
  bool (*make)(const domain& d, uint64_t seed, testjob* t, std::string* why);
  // Whether d rules out what the case is for, so that leaving it out is no news.
  bool (*needless)(const domain& d);
};
extern const testcase cases[];
extern const int ncases;

// The index of the case of that name, or -1.
int casenamed(const std::string& name);

// Builds case k within d from seed: true with *t, else false with *why the reason that d cannot
// hold it.
bool makecase(int k, const domain& d, uint64_t seed, testjob* t, std::string* why);

// The tests whose points a seed draws anew for each run of bt fuzz, and their generator's
// settings within d: false with *why where d cannot hold one.
struct randomtest {
  const char* name;
  const char* what;
};
extern const randomtest randoms[];
extern const int nrandoms;
bool randomspec(int k, const domain& d, genspec* g, std::string* why);

// Whether some coordinate of d, less or plus the longest side that d allows, leaves 32 bits.
bool wrapsbelow(const domain& d);
bool wrapsabove(const domain& d);

// What a test must hold to catch a plant, judged from its content.
enum { anyjob, unsorted, best16, manyy, over50000, slowgrid, slowrescan, wrapxlow, wrapylow, wrapxhigh, wrapyhigh, beyond1000 };

// A planted wrong solution: the solution of planted.cpp with one fault switched on, and the
// cases that can catch it; none named means any test. Only planted where such a test is in the
// set and holds what the plant needs.
struct plant {
  const char* name;    // the source's name, without .cpp
  const char* folder;  // wrong_answer, run_time_error or time_limit_exceeded
  const char* fault;   // the macro that switches the fault on
  const char* what;
  std::vector<const char*> caught;  // names of cases that catch it
  int need = anyjob;
  // Whether no job of d can catch it: a narrower domain on which it is right and, by its cost
  // model, far within any time limit. Null where no domain short of a single job is.
  bool (*keeps)(const domain& d) = nullptr;
};
extern const std::vector<plant> plants;

// Whether t, whose best count is best, holds what p needs; else *why says what it lacks. A slow
// plant must take slow seconds on t, as its cost model puts it for this project's machines.
bool catches(const plant& p, const testjob& t, int best, double slow, std::string* why);

// What a slow plant (slowgrid or slowrescan) costs on t, in seconds on this project's machines:
// a model fitted below the times measured here.
double slowcost(const testjob& t, int need);

// The solver's time on the largest tests, in seconds, as problemtools measures it on this
// project's machines: what an accepted solution F times slower is reckoned from.
inline constexpr double solversecs = 0.02;
// The --slowest that holds a plain Python solution, which runs up to 20 times more still.
inline constexpr int pythonslowest = 250;
