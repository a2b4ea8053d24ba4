// The strict reader of test files: one canonical job and nothing else, within a domain. It
// reads from a pull (job.h), as the solver's reader does, into p.n, p.x and p.y in the
// file's order; the sides come back through *a and *b.
//
// The format: the count on a line of its own, one line per point with x, one blank and y, then
// a, one blank and b; every line ends with one line feed, and the file ends there. Integers are
// canonical: 0, or an optional '-' and a first digit from 1 to 9. A fault is reported at the
// first byte that breaks the format or at the number that breaks the domain, with its line and
// column from 1, in the solver's words for the number ("the y of point 3").
#pragma once

#include <string>

#include "domain.h"
#include "job.h"

struct fault {
  long line = 0, col = 0;
  std::string what;
};

enum { valid = 0, invalid = 1, unreadable = 2 };

// valid with the job read; invalid with *f the first fault; unreadable with f->what the read's
// error, when a read fails before the verdict is known. By words, a point's line that stands
// whole in the bytes at hand and is plain is read at once; any other, and every fault, goes
// byte by byte, which the tests force with bybytes: both give one outcome.
int strict(pull get, void* src, const domain& d, points& p, int* a, int* b, fault* f, reading how = bywords);
int strict(const char* s, size_t len, const domain& d, points& p, int* a, int* b, fault* f, reading how = bywords);
