// Reading and solving one job, pulled in chunks from a source of bytes: an open job file or
// bytes in memory. Nothing here prints or exits: every outcome comes back as a status, with a
// message for anything but a solved job.
//
// A job is the count, the points as x and y, then the side lengths a and b, as signed decimal
// integers separated by white space. No job at all (empty input, or a first token that cannot
// begin a number) and a count of 0 solve to 0. A job is refused, with status refused and a
// message that names the number at fault, when a number leaves the 32-bit range, the count is
// negative or above maxn, a later number is missing or is text, or a side length is negative.
// A read that fails before the outcome is known, and memory that runs out, give failed.
//
// Reading stops as soon as the outcome is known: at the byte after b's digits, after a count
// of 0, at the first byte where a number must stand and cannot, at the eleventh significant
// digit of a number. Nothing after that byte is pulled.
#pragma once

#include <cstddef>
#include <string>

#include "points.h"
#include "pull.h"
#include "workspace.h"

enum { solved = 0, refused = 1, failed = 2 };

// A number of the job by its place, as every message names it: "the count", "the y of point 3",
// "the side length b"; k is the point's number from 1.
enum { countnum, xnum, ynum, anum, bnum };
std::string numbername(int kind, int k);

// How the reader takes a number's digits: a machine word at a time where the number is plain
// and the chunk holds it, else byte by byte; or byte by byte always, for the tests. Both give
// the same outcome, message and bytes pulled on every input.
enum reading { bywords, bybytes };

// Reads a job into p.n, p.x and p.y (in reading order), and the side lengths into *a and *b.
// Returns solved (p.n is 0 for no job), or refused or failed with *why set; then p.n is 0.
int readjob(pull get, void* src, points& p, int* a, int* b, std::string* why, reading how = bywords);
int readjob(const char* s, size_t len, points& p, int* a, int* b, std::string* why, reading how = bywords);

// Sorts the points that p holds in any order and fills the rest of p, in ws's rooms. False when
// out of memory.
bool prepare(points& p, workspace& ws);

// The prepared job's count in each orientation (search.cpp): *straight with a along x, *turned
// with b, where that is larger; else *turned may be given as *straight.
void orientations(points& p, workspace& ws, int a, int b, int* straight, int* turned);

// The job's count from its points as read (search.cpp): prepared and both orientations searched,
// unless a rung before the sort settles it. False when memory runs out.
bool jobcount(points& p, workspace& ws, int a, int b, int* res);

// The whole job: reads into p and counts it in ws, as jobcount does. Returns solved with
// *res set, or refused or failed with *why set. Without p and ws, into the process's own, one
// of each (ownjob.cpp), for a caller that solves one job at a time.
int solve(pull get, void* src, points& p, workspace& ws, int* res, std::string* why);
int solve(const char* s, size_t len, points& p, workspace& ws, int* res, std::string* why);
int solve(pull get, void* src, int* res, std::string* why);
int solve(const char* s, size_t len, int* res, std::string* why);
