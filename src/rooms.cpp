// The rooms of roomfor(): each grows to what its largest call asked for and is kept, so that a
// second job or orientation pays no page faults for it again. On Linux a large room is laid on
// whole huge pages of 2 MiB, which the kernel is asked to back as such: one page fault where
// 512 small pages would each take one. Where it cannot be, the room is malloc's, as elsewhere.
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "rooms.h"

namespace {

// Room for bytes, or null. malloc, not new (nothrow): that one throws inside and needs memory
// for the exception.
void* room(size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const size_t huge = (size_t)2 << 20;
  if (bytes >= huge / 2) {
    size_t whole = (bytes + huge - 1) / huge * huge;
    if (void* p = std::aligned_alloc(huge, whole)) {
      madvise(p, whole, MADV_HUGEPAGE);  // a hint: the room serves as well without
      return p;
    }
  }
#endif
  return std::malloc(bytes);
}

}  // namespace

rooms::~rooms() {
  for (int* p : pool) std::free(p);
}

int* roomfor(rooms& r, int which, size_t ints) {
  if (r.had[which] < ints) {
    std::free(r.pool[which]);
    r.pool[which] = static_cast<int*>(room(ints * sizeof(int)));
    r.had[which] = r.pool[which] ? ints : 0;
  }
  return r.pool[which];
}

void drop(rooms& r, int which) {
  std::free(r.pool[which]);
  r.pool[which] = nullptr, r.had[which] = 0;
}
