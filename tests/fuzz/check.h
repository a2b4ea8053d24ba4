// The properties every job file must have, whatever its bytes: used by the fuzz target and by
// the replay of its corpus in the test suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// "" when the bytes pass; otherwise what went wrong. The outcome must be a count from 0 to the
// point count, or a refusal with a message; the same bytes pulled in pieces, and other white
// space between the numbers, must give the same outcome; and a job of at most 12 points must
// get the brute force's count, and the bands and the sweep the same count. Bytes that the strict reader of tolvaric-val accepts must read
// to the same numbers in the solver's reader.
std::string check(const uint8_t* data, size_t size);
