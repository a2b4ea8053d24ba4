// A contestant's answer, read as a stream: one integer of 64 bits in canonical form (0, or an
// optional '-' and a first digit from 1 to 9). Any white space may stand around it; with
// exact, nothing but one line feed after it, byte for byte.
#pragma once

#include <cstddef>
#include <string>

struct answer {
  bool exact = false;

  // Takes the next bytes; false once the verdict is settled and nothing more need be read.
  bool feed(const char* p, size_t len);
  // At the end: true with *v set; else false with *found saying what stands there instead
  // ("nothing", "'seven'", "'7' and more"; with exact the first bytes, escaped: "'07\n'").
  bool done(long long* v, std::string* found) const;

  int phase = 0;           // before the integer, in it, after it
  std::string tok;         // its first 21 bytes; with exact, the first 22 bytes of all
  size_t len = 0;          // its length; with exact, of all
  bool more = false;       // a second word
};

// Reads the file name, or standard input for "-", into a, no more of it than a's verdict needs;
// false with errno set when a read fails.
bool readanswer(const char* name, answer* a);
