// The job of the solve() calls that bring none: static, so that its arrays lie at fixed
// addresses, and in a file of its own, so that a tool that never calls them does not carry
// its 2 MB.
#include "job.h"

static points held;

int solve(pull get, void* src, int* res, std::string* why) { return solve(get, src, held, res, why); }

int solve(const char* s, size_t len, int* res, std::string* why) { return solve(s, len, held, res, why); }
