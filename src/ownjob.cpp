// The job and workspace of the solve() calls that bring none: static, so that their arrays lie
// at fixed addresses, and in a file of their own, so that a tool that never calls them does not
// carry their 3 MB.
#include "job.h"

static points held;
static workspace space;

int solve(pull get, void* src, int* res, std::string* why) { return solve(get, src, held, space, res, why); }

int solve(const char* s, size_t len, int* res, std::string* why) { return solve(s, len, held, space, res, why); }
