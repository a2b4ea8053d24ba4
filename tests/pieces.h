// Bytes in memory handed out in pieces of sizes that a rule gives, each copied into a buffer of
// exactly its size, so that AddressSanitizer catches a read past a piece's end. The pull that
// would hand out byte `fail` fails with EIO instead; `handed` counts the bytes handed out.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "job.h"

struct pieces {
  std::string s;
  std::function<size_t(size_t at)> size;  // of the piece that starts at byte at; at least 1
  size_t fail;
  size_t handed = 0;
  std::unique_ptr<char[]> buf;

  pieces(std::string s, std::function<size_t(size_t)> size, size_t fail = std::string::npos)
      : s(std::move(s)), size(std::move(size)), fail(fail) {}
};

inline long pullpieces(void* src, const char** chunk) {
  auto* p = static_cast<pieces*>(src);
  if (p->handed == p->fail) {
    errno = EIO;
    return -1;
  }
  if (p->handed == p->s.size()) return 0;
  size_t k = std::min({p->size(p->handed), p->s.size() - p->handed, p->fail - p->handed});
  p->buf.reset(new char[k]);
  std::copy_n(p->s.data() + p->handed, k, p->buf.get());
  p->handed += k;
  *chunk = p->buf.get();
  return (long)k;
}
