// Bytes in memory as a source of bytes.
#include "pull.h"

#include <algorithm>

long pullmem(void* src, const char** chunk) {
  auto* m = static_cast<membytes*>(src);
  size_t k = std::min(m->len, (size_t)1 << 30);  // a long may be 32 bits
  *chunk = m->s;
  m->s += k;
  m->len -= k;
  return (long)k;
}
