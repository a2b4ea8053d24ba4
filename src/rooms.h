// The scratch rooms: memory kept from one call to the next, so that a second job or orientation
// pays no page faults for it again.
#pragma once

#include <cstddef>

// Six rooms, each grown to what its largest call asked for and kept until drop() or the end of
// its owner. 0 holds the hash of a job of sides 0, prepare's sort, then the bands' lists, y
// order and slab numbers; 1 and 2 the bands' slabs and pairs; 3 and 4 the cells' grid and the
// points that it leaves to the sweep, and before the sort cells first's grid, points and its
// blocks' scratch; 5 the groups of points that no window joins. Taken with malloc, not held in
// static arrays: a larger image could not even be loaded under a tight limit on the address
// space.
struct rooms {
  int* pool[6] = {};
  size_t had[6] = {};
  rooms() = default;
  rooms(const rooms&) = delete;
  rooms& operator=(const rooms&) = delete;
  ~rooms();
};

// Room `which` of r, for at least `ints` ints; null when out of memory.
int* roomfor(rooms& r, int which, size_t ints);

// Gives room `which` back. The sweep's tree then takes pages that the kernel has at hand.
void drop(rooms& r, int which);
