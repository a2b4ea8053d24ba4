// Arrays laid out one after another in one of a workspace's rooms (rooms.h).
#pragma once

#include <cstddef>

#include "rooms.h"

// Lays arrays out one after another in a room, each aligned for its type: with base null it
// only adds up the room's size, so that the size asked for and the arrays carved from it come
// from one list and cannot disagree.
struct carver {
  char* base;
  size_t used = 0;
  template <class T>
  T* take(size_t count) {
    used = (used + alignof(T) - 1) / alignof(T) * alignof(T);
    T* a = base ? reinterpret_cast<T*>(base + used) : nullptr;
    used += count * sizeof(T);
    return a;
  }
};

// Room `which` of r laid out by lay(carver&, n); false when memory runs out.
template <class Lay>
bool carve(rooms& r, int which, int n, Lay lay) {
  carver size{nullptr};
  lay(size, n);
  auto* base = reinterpret_cast<char*>(roomfor(r, which, (size.used + sizeof(int) - 1) / sizeof(int)));
  if (!base) return false;
  carver c{base};
  lay(c, n);
  return true;
}
