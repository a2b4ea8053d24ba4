// Eight bytes of text at once, as the word-wise readers take a number: how many digits lead,
// and their value. TOLVARIC_WORDS where the build has them (GCC's or clang's builtins on a
// little-endian machine); elsewhere the readers go byte by byte.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define TOLVARIC_WORDS 1

const uint64_t ones = 0x0101010101010101ull;

// How many of the 8 bytes of w, first byte lowest, are digits before the first that is not. A
// digit's byte less '0' is below 10, so adding 0x76 leaves its top bit clear; a carry out of a
// byte that is not a digit reaches only the bytes after it, which do not count.
inline int digitrun(uint64_t w) {
  uint64_t t = w ^ (0x30 * ones);
  uint64_t any = ((t + 0x76 * ones) | t) & (0x80 * ones);
  return any ? __builtin_ctzll(any) >> 3 : 8;
}

// The value of w's first k digits, 1 <= k <= 8: shifted up so that the rest falls off and
// zeros lead, then summed pairwise in three multiplications.
inline uint64_t digitsvalue(uint64_t w, int k) {
  uint64_t d = (w & (0x0F * ones)) << (8 * (8 - k));
  d = (d * (10 * 256 + 1)) >> 8;
  d = ((d & 0x00FF00FF00FF00FFull) * (100 * 65536 + 1)) >> 16;
  return ((d & 0x0000FFFF0000FFFFull) * (10000ull << 32 | 1)) >> 32;
}

// The run of digits at s, whose first is a digit from 1 to 9: its length into *k and its value
// into *m; false where it runs past ten digits. It reads no byte past s + 10.
__attribute__((always_inline)) inline bool tendigits(const char* s, int* k, uint64_t* m) {
  uint64_t w;
  std::memcpy(&w, s, 8);
  *k = digitrun(w);
  *m = digitsvalue(w, *k);
  if (*k == 8) {
    unsigned d0 = (unsigned char)s[8] - '0', d1 = (unsigned char)s[9] - '0';
    if (d0 < 10) {
      if (d1 < 10) {
        if ((unsigned char)(s[10] - '0') < 10) return false;  // past ten digits
        *m = *m * 100 + d0 * 10 + d1, *k = 10;
      } else {
        *m = *m * 10 + d0, *k = 9;
      }
    }
  }
  return true;
}

#endif
