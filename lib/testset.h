// A problem package's test set: named jobs drawn from a seed within a domain, chosen to reach
// the problem's edge cases, and the wrong solutions that they must catch. A case that the
// domain cannot hold is left out with the validator's reason; every case made is valid in it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "domain.h"

struct testjob {
  std::vector<std::pair<int, int>> pts;  // in the order listed
  long long a = 0, b = 0;
};

struct testcase {
  const char* name;  // the file's name, without .in
  const char* what;  // what it reaches or catches
  bool repeats;      // made only where points may repeat
};
extern const testcase cases[];
extern const int ncases;

// The index of the case of that name, or -1.
int casenamed(const std::string& name);

// Builds case k within d from seed: true with *t, else false with *why the reason that d cannot
// hold it.
bool makecase(int k, const domain& d, uint64_t seed, testjob* t, std::string* why);

// What a case must hold to catch a plant, beyond being in the set.
enum { anyjob, unsorted, best16, manyy, over50000, slow };

// A planted wrong solution: the solution of planted.cpp with one fault switched on, and the
// cases of which at least one must fail it. Only planted where one of them is in the set and
// holds what the plant needs.
struct plant {
  const char* name;    // the source's name, without .cpp
  const char* folder;  // wrong_answer, run_time_error or time_limit_exceeded
  const char* fault;   // the macro that switches the fault on
  const char* what;
  std::vector<const char*> caught;  // names of cases that catch it
  int need = anyjob;
};

// Whether the case named k, made as t, holds what p needs; else *why says what it lacks.
bool catches(const plant& p, const testjob& t, std::string* why);
extern const std::vector<plant> plants;
