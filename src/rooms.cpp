// The rooms of scratch(): each grows to what its largest call asked for and is kept, so that a
// second job or orientation pays no page faults for it again.
#include <cstdlib>

#include "rooms.h"

namespace {
int* pool[3];
size_t had[3];
}  // namespace

int* scratch(int which, size_t ints) {
  if (had[which] < ints) {
    // malloc, not new (nothrow): that one throws inside and needs memory for the exception.
    std::free(pool[which]);
    pool[which] = static_cast<int*>(std::malloc(ints * sizeof(int)));
    had[which] = pool[which] ? ints : 0;
  }
  return pool[which];
}

void drop(int which) {
  std::free(pool[which]);
  pool[which] = nullptr, had[which] = 0;
}
