// A source of bytes, pulled in chunks: the form in which every reader of a job takes its input,
// whether a job file (pullfd, files.h) or bytes in memory (pullmem, here).
#pragma once

#include <cstddef>

// Points *chunk at the next bytes and returns how many, 0 at the end, or -1 when the read fails,
// with errno set. A chunk stays valid until the next pull.
typedef long (*pull)(void* src, const char** chunk);

// Bytes in memory, handed out whole (in chunks of 1 GiB where they are larger).
struct membytes {
  const char* s;
  size_t len;
};
long pullmem(void* src, const char** chunk);
