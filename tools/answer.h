// A contestant's answer: one integer in canonical form (0, or an optional '-' and a first digit
// from 1 to 9, at most 18 digits), with white space around it allowed.
#pragma once

#include <string>

// True with *v set; else false with *found saying what stands there instead ("nothing",
// "'seven'", "'7' and more").
bool oneinteger(const std::string& s, long long* v, std::string* found);
