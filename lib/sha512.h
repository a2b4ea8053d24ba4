// SHA-512 (FIPS 180-4) of a byte string, as 128 lowercase hex digits: BAPCtools draws a
// generator's {seed} from it, so a package that writes such a test must draw the same seed.
#pragma once

#include <string>

std::string sha512hex(const std::string& text);
