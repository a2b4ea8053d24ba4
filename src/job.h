// Reading and solving one job held in memory. Nothing here prints or exits, and only readfile
// touches a file: every outcome comes back as a status, with a message for a refused job.
//
// A job is the count, the points as x and y, then the side lengths a and b, as signed decimal
// integers separated by white space. No job at all (empty input, or a first token that cannot
// begin a number) and a count of 0 solve to 0. A job is refused, with status 1 and a message
// that names the number at fault, when a number leaves the 32-bit range, the count is negative
// or above maxn, a later number is missing or is text, or a side length is negative.
#pragma once

#include <cstddef>
#include <string>

enum { solved = 0, refused = 1, nomem = 2 };

// The whole of the named file; a file that is missing or cannot be read gives "".
std::string readfile(const char* name);

// Parses s[0..len) into n and x, y (in reading order), and the side lengths into *a and *b.
// Returns solved (n is 0 for no job) or refused with *why set; on refusal n is 0.
int readjob(const char* s, size_t len, int* a, int* b, std::string* why);

// Sorts the points read by readjob and fills x, y, yy, uniq, ry and distinct. False when out of
// memory.
bool prepare();

// The whole job: reads, prepares and runs both orientations. Returns solved with *res set,
// or refused or nomem with *why set.
int solve(const char* s, size_t len, int* res, std::string* why);
