// The domain of a test file, shared by the validator and the generator: the job's own unless
// narrowed by options, or with --wide the solver's whole domain.
//
// The default domain: 0 to 65533 points, 32-bit coordinates, sides from 0, distinct points,
// and every coordinate plus the larger side, and (a + 1)(b + 1), at most 2147483647. --wide:
// up to 102400 points and no rule on sums, which the solver forms in 64 bits.
#pragma once

#include <getopt.h>

#include <climits>
#include <string>

struct domain {
  int nmin = 0, nmax = 65533;
  int cmin = INT_MIN, cmax = INT_MAX;
  int smin = 0, smax = INT_MAX;
  bool repeats = false;  // whether a point may stand more than once
  bool wide = false;     // no rule on sums and the product
};

// The options, for getopt_long: --n-min, --n-max, --coord-min, --coord-max, --side-min,
// --side-max, --repeats and --wide. Their keys lie from domainkey up.
const int domainkey = 0x200;
extern const option domainopts[];

// The usage lines of the options.
extern const char domainusage[];

// Collects the options into a domain: take() each one by its key, then done().
struct domainargs {
  domain d;
  bool nset = false;  // --n-max given, which --wide leaves alone

  // Whether key is a domain option; then it is set from v, or *why says what is wrong.
  bool take(int key, const char* v, std::string* why);
  // The domain, with --wide's bounds where none was given; false with *why when a lower
  // bound is above its upper bound.
  bool done(domain* out, std::string* why);
};

// Every job the solver solves: --wide, with repeated points.
domain solvers();

// The largest side a job in d can have: without --wide, (a + 1)(b + 1) <= 2147483647 lets no
// side of 2147483647 stand.
long long sidetop(const domain& d);
// The largest coordinate a job with these sides may hold in d.
long long coordtop(const domain& d, long long a, long long b);

// Whether (a + 1)(b + 1) stays within d: always with --wide, else up to 2147483647.
bool productfits(const domain& d, long long a, long long b);

// Whether any file meets d; else *why names the rule that none can.
bool meetable(const domain& d, std::string* why);

// Whether every job of in is a job of out; else *why names the first bound that leaves it.
bool narrows(const domain& in, const domain& out, std::string* why);

// Whether sides a and b may stand in d; else *why names the rule.
bool sidesfit(const domain& d, long long a, long long b, std::string* why);
