// A cursor over the chunks of a pull (pull.h): the bytes in hand run from p to e, and more()
// pulls the next non-empty chunk. Once the source has ended or failed it is not pulled again;
// err then holds the failed read's errno. The solver's reader and the strict reader both read
// through it.
#pragma once

#include <cerrno>

#include "pull.h"

struct chunks {
  const char* p = nullptr;
  const char* e = nullptr;
  pull get;
  void* src;
  bool done = false;
  int err = 0;

  chunks(pull g, void* s) : get(g), src(s) {}

  // The next non-empty chunk into p..e; false at the end, or when the read fails.
  bool more() {
    if (done) return false;
    const char* c;
    long m = get(src, &c);
    if (m > 0) {
      p = c;
      e = c + m;
      return true;
    }
    done = true;
    if (m < 0) err = errno ? errno : EIO;
    return false;
  }
};
